/*
 * Defers a callback through a fire-and-forget coroutine that waits at least one frame, then the
 * delay, and looks at its guards only when the action is due.
 */
#include "services/core/Later.hpp"

#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"

namespace services {
namespace {

engine::Task<void> Deliver(std::chrono::milliseconds delay, CallbackGuard guard, std::function<void()> action) {
    co_await engine::NextFrame();
    // A zero or negative delay adds nothing to the one frame already waited.
    if (delay.count() > 0) co_await engine::Delay(int(delay.count()));
    if (guard.Alive()) action();
}

} // namespace

void RunLater(std::chrono::milliseconds delay, CallbackGuard guard, std::function<void()> action) {
    engine::FireAndForget(Deliver(delay, std::move(guard), std::move(action)), "A platform callback");
}

void RunLater(std::chrono::milliseconds delay, CallbackGuard owner, CallbackGuard listener,
              std::function<void()> action) {
    // The first guard is checked by Deliver and the second inside the wrapped action, both at
    // delivery, so either one expiring during the wait drops the call.
    RunLater(delay, std::move(owner), [listener, action = std::move(action)] {
        if (listener.Alive()) action();
    });
}

} // namespace services
