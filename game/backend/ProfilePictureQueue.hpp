#pragma once
// Keeps the list rows' picture reads within what the cloud store allows one
// player. A list of 201 rows starts 201 loads at once; the store lets a player
// send a burst of 60 requests and 20 a second after that, and the saves and
// ghost loads that run beside a list draw on the same allowance. So at most a
// few loads are in flight at a time, and their reads are paced below the
// store's rate, in the order the loads asked.
//
//   ProfilePictureQueue::Turn turn = co_await queue.WaitForTurn();   // held until `turn` goes
//   co_await queue.WaitForRead();                                    // before each read

#include "engine/core/Task.hpp"

#include <memory>

namespace game {

class ProfilePictureQueue {
public:
    static constexpr int kMaxInFlight = 4;
    static constexpr double kReadBurst = 45;
    static constexpr double kReadsPerSecond = 15;

    struct State;
    /// A place among the loads in flight, given back when the last copy goes.
    using Turn = std::shared_ptr<void>;

    ProfilePictureQueue();

    /// Completes once fewer than kMaxInFlight loads hold a turn.
    engine::Task<Turn> WaitForTurn();
    /// Completes once a read fits the pace (and counts it).
    engine::Task<void> WaitForRead();

    int InFlight() const;

private:
    std::shared_ptr<State> state_;
};

} // namespace game
