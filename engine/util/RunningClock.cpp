#include "engine/util/RunningClock.hpp"

#include "engine/core/Engine.hpp"

#include <cmath>

namespace engine {

RunningClock::RunningClock(TimePoint start, Pace pace)
    : start_(start), pace_(pace), wallStart_(std::chrono::steady_clock::now()) {}

RunningClock::TimePoint RunningClock::Now() const {
    using namespace std::chrono;
    if (pace_ == Pace::Wall) return start_ + duration_cast<milliseconds>(steady_clock::now() - wallStart_);
    const Engine* engine = Engine::TryInstance();
    if (!engine) return start_;
    // Rounded to the millisecond: frame 600 of 1/60 s is exactly 10 s on.
    return start_ + milliseconds(std::llround(engine->time().unscaledTime * 1000.0));
}

} // namespace engine
