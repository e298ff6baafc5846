#pragma once
// Runs an action on a later frame (after a delay, if any), unless its guard has
// expired by then: how the stand-ins of platform libraries answer their
// listeners, never from inside the call that asked. A failure inside the
// action is logged by the task machinery, never thrown into the frame.

#include "services/core/CallbackGuard.hpp"

#include <chrono>
#include <functional>

namespace services {

void RunLater(std::chrono::milliseconds delay, CallbackGuard guard, std::function<void()> action);
/// The same with two guards: the stand-in that answers and the listener it answers.
void RunLater(std::chrono::milliseconds delay, CallbackGuard owner, CallbackGuard listener,
              std::function<void()> action);

} // namespace services
