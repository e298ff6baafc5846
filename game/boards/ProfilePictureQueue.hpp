#pragma once
// Keeps the list rows' picture reads within what the cloud store allows one
// player. A list of 201 rows starts 201 loads (402 reads) at once; the store
// lets a player send a burst of 1000 requests and 100 a second after that, and
// the saves, bookings and ghost loads that run beside a list draw on the same
// allowance. So the pictures take at most 400 of the burst and 80 a second,
// with a few dozen loads in flight, in the order the loads asked: a full list
// fills in well under a second, and the other reads keep a fifth of the rate.
//
//   ProfilePictureQueue::Turn turn = co_await queue.WaitForTurn();   // held until `turn` goes
//   co_await queue.WaitForRead();                                    // before each read

#include "engine/core/Task.hpp"

#include <memory>

namespace game {

class ProfilePictureQueue {
public:
    static constexpr int kMaxInFlight = 24;
    static constexpr double kReadBurst = 400;
    static constexpr double kReadsPerSecond = 80;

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
