#pragma once
// What the cloud function "ReturnServerTime" answers: the server's current
// time as text. The text is read by the caller, which decides what an
// unreadable one means.

#include "engine/core/Task.hpp"

#include <string>

namespace game {

struct ServerTimeResult {
    /// The server's current date and time, ISO 8601; empty when the answer had none.
    std::string serverDateTime;

    /// Calls "ReturnServerTime" with an empty argument map. Raises the
    /// service's failure as it comes.
    static engine::Task<ServerTimeResult> Request();
};

} // namespace game
