/*
 * Holds functions by name and runs them on request. The constructor registers the built-in one;
 * Call checks the name, finds the function, checks the arguments and then runs it, so an unknown
 * name is reported ahead of bad arguments.
 */
#include "server/functions/CloudFunctions.hpp"

#include "server/BackendError.hpp"
#include "server/time/IsoTime.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace server {
namespace {

BackendError FunctionError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::CloudCode, kind, message);
}

} // namespace

CloudFunctions::CloudFunctions() {
    Register("ReturnServerTime", [](const FunctionContext& context, const nlohmann::json&) {
        // Answers from the context, not from a clock of its own, so the time is that of the call's
        // arrival.
        return nlohmann::json{{"serverDateTime", IsoTime::Format(context.now)}};
    });
}

void CloudFunctions::Register(const std::string& name, Function function) {
    if (!TextRules::IsIdentifier(name, 64)) {
        throw std::invalid_argument("A function name is 1 to 64 letters, digits, '_' or '-'.");
    }
    functions_[name] = std::move(function);
}

nlohmann::json CloudFunctions::Call(const FunctionContext& context, const std::string& name,
                                    const nlohmann::json& args) const {
    if (!TextRules::IsIdentifier(name, 64)) {
        throw FunctionError(ErrorKind::Validation, "A function name is 1 to 64 letters, digits, '_' or '-'.");
    }
    auto it = functions_.find(name);
    if (it == functions_.end()) {
        throw FunctionError(ErrorKind::NotFound, fmt::format("No cloud function named {0}.", name))
            .LoggedAs("field 'name': names no cloud function");
    }
    if (!args.is_object()) {
        throw FunctionError(ErrorKind::Validation, "Function arguments must be a JSON object.");
    }
    try {
        return it->second(context, args);
    } catch (const BackendError&) {
        // Passes a function's own BackendError on with its kind; the handler below would turn it
        // into a plain Failure if it caught it first.
        throw;
    } catch (const std::exception& e) {
        throw FunctionError(ErrorKind::Failure, fmt::format("Function {0} failed: {1}", name, e.what()));
    }
}

} // namespace server
