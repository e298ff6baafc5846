#pragma once
// Named server functions that a signed-in player may call with a JSON object of
// arguments and that answer with a JSON value. "ReturnServerTime" answers
// {"serverDateTime": "<the server clock in UTC, ISO 8601>"}.

#include "server/time/ServerClock.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <string>

namespace server {

struct FunctionContext {
    std::string playerId;
    /// The server clock when the call arrived.
    TimePoint now{};
};

class CloudFunctions {
public:
    using Function = std::function<nlohmann::json(const FunctionContext&, const nlohmann::json& args)>;

    CloudFunctions();

    /// Adds or replaces a function. Names: 1 to 64 letters, digits, '_' or '-'.
    void Register(const std::string& name, Function function);
    /// NotFound for an unknown name, Validation when args is not an object,
    /// Failure when the function itself fails.
    nlohmann::json Call(const FunctionContext& context, const std::string& name, const nlohmann::json& args) const;

private:
    std::map<std::string, Function> functions_;
};

} // namespace server
