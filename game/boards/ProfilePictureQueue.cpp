/*
 * Paces picture loads through two gates over one shared state, a count of the turns held and a
 * budget of reads that refills with time, and at both gates a newcomer waits while earlier callers
 * are still waiting.
 */
#include "game/boards/ProfilePictureQueue.hpp"

#include "engine/core/Waits.hpp"

#include <algorithm>

namespace game {

struct ProfilePictureQueue::State {
    int inFlight = 0;
    // Loads and reads that wait, so that a newcomer queues behind them.
    int waitingForTurn = 0;
    int waitingForRead = 0;
    double reads = kReadBurst;
    double refilledAt = -1;

    bool TakeRead() {
        const double now = engine::CurrentUnscaledTime();
        // Refused calls refill too, so fractions of a read add up between tries: with 0 left, half
        // a second later there are 40. The first call has no earlier time and starts from the full
        // burst.
        if (refilledAt >= 0) reads = std::min(kReadBurst, reads + (now - refilledAt) * kReadsPerSecond);
        refilledAt = now;
        if (reads < 1) return false;
        reads -= 1;
        return true;
    }
};

ProfilePictureQueue::ProfilePictureQueue() : state_(std::make_shared<State>()) {}

int ProfilePictureQueue::InFlight() const { return state_->inFlight; }

engine::Task<ProfilePictureQueue::Turn> ProfilePictureQueue::WaitForTurn() {
    std::shared_ptr<State> state = state_;
    auto take = [state] {
        if (state->inFlight >= kMaxInFlight) return false;
        ++state->inFlight;
        return true;
    };
    if (state->waitingForTurn > 0 || !take()) {
        ++state->waitingForTurn;
        // Made before the co_await: GCC 12 destroys a temporary std::function there twice.
        engine::WaitUntil turn{take};
        co_await turn;
        --state->waitingForTurn;
    }
    // The deleter holds the state itself, so a turn may outlive the queue and still give its place
    // back.
    co_return Turn(static_cast<void*>(state.get()), [state](void*) { --state->inFlight; });
}

engine::Task<void> ProfilePictureQueue::WaitForRead() {
    std::shared_ptr<State> state = state_;
    if (state->waitingForRead > 0 || !state->TakeRead()) {
        ++state->waitingForRead;
        engine::WaitUntil read{[state] { return state->TakeRead(); }};
        co_await read;
        --state->waitingForRead;
    }
}

} // namespace game
