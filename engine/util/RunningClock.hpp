#pragma once
// A clock that starts at a given time and runs on from there: with the engine's
// simulated time (frames of the fixed frame time, so 600 frames are 10 s and a
// scripted run crosses midnight at the same frame every time), or with the wall
// clock (a window, played live). Serves as the source of the device clock and
// of the server's game time.

#include <chrono>

namespace engine {

class RunningClock {
public:
    using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;
    enum class Pace { Simulated, Wall };

    RunningClock(TimePoint start, Pace pace);

    /// The start plus the time elapsed since: the running engine's unscaled
    /// time (none before an engine runs), or the steady clock since construction.
    TimePoint Now() const;

    TimePoint Start() const { return start_; }
    Pace pace() const { return pace_; }

private:
    TimePoint start_;
    Pace pace_;
    std::chrono::steady_clock::time_point wallStart_;
};

} // namespace engine
