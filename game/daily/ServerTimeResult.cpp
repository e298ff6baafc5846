#include "game/daily/ServerTimeResult.hpp"

#include "services/Services.hpp"

#include <nlohmann/json.hpp>

namespace game {

engine::Task<ServerTimeResult> ServerTimeResult::Request() {
    engine::Task<nlohmann::json> call =
        services::Services::Suite().CloudCode().CallEndpoint("ReturnServerTime", nlohmann::json::object());
    nlohmann::json answer = co_await call;
    ServerTimeResult result;
    // A missing or non-text field reads as no time at all: the caller's
    // "cannot parse" path, not a crash.
    if (answer.is_object()) {
        auto it = answer.find("serverDateTime");
        if (it != answer.end() && it->is_string()) result.serverDateTime = it->get<std::string>();
    }
    co_return result;
}

} // namespace game
