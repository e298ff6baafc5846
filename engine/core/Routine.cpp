#include "engine/core/Routine.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Task.hpp"

#include <algorithm>

namespace engine {

void Routine::promise_type::unhandled_exception() noexcept {
    Log::Error("Exception in a routine: {0}", detail::DescribeException(std::current_exception()));
    // The whole chain stops: the final awaiter will not continue the parent.
    if (state) state->done = true;
}

RoutineRunner::~RoutineRunner() { StopAll(); }

RoutineHandle RoutineRunner::Start(Routine routine, const Component* owner, std::weak_ptr<void> ownerToken) {
    if (!routine.IsValid()) return {};
    auto state = std::make_shared<RoutineState>();
    Routine::Handle h = routine.Release();
    h.promise().state = state;
    state->root = h;
    state->owner = std::move(ownerToken);
    state->ownerPtr = owner;
    routines_.push_back(state);
    h.resume(); // runs to its first wait, as a started routine does
    return RoutineHandle(state);
}

void RoutineRunner::Free(RoutineState& s) {
    s.alive.reset();
    s.done = true;
    if (s.root) {
        auto root = std::exchange(s.root, {});
        root.destroy();
    }
}

void RoutineRunner::Stop(const RoutineHandle& handle) {
    auto s = handle.State().lock();
    if (!s) return;
    s->done = true;
    s->alive.reset(); // pending resumptions now expire; the sweep frees the frame
}

void RoutineRunner::StopAllOwnedBy(const Component* owner) {
    for (auto& s : routines_)
        if (s->ownerPtr == owner) {
            s->done = true;
            s->alive.reset();
        }
    // Frames are freed by the next sweep, at a point where no routine is running.
}

void RoutineRunner::StopAll() {
    auto all = std::move(routines_);
    routines_.clear();
    for (auto& s : all) Free(*s);
}

void RoutineRunner::Sweep() {
    // Freeing a frame can run destructors that stop other routines: collect first.
    std::vector<std::shared_ptr<RoutineState>> ended;
    auto it = std::partition(routines_.begin(), routines_.end(), [](const std::shared_ptr<RoutineState>& s) {
        return !(s->done || s->owner.expired());
    });
    ended.assign(std::make_move_iterator(it), std::make_move_iterator(routines_.end()));
    routines_.erase(it, routines_.end());
    for (auto& s : ended) Free(*s);
}

} // namespace engine
