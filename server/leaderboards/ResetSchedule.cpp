#include "server/leaderboards/ResetSchedule.hpp"

namespace server {

ResetSchedule ResetSchedule::Weekly(std::chrono::weekday day, std::chrono::minutes timeOfDayUtc) {
    ResetSchedule s;
    s.weekly_ = true;
    s.day_ = day;
    s.timeOfDay_ = timeOfDayUtc;
    return s;
}

TimePoint ResetSchedule::PeriodStart(TimePoint t) const {
    using namespace std::chrono;
    if (!weekly_) {
        return TimePoint{};
    }
    sys_days today = floor<days>(t);
    // weekday - weekday gives the days back to the last such weekday (0 to 6).
    sys_days resetDay = today - (weekday{today} - day_);
    TimePoint reset = resetDay + timeOfDay_;
    if (reset > t) {
        reset -= weeks{1};
    }
    return reset;
}

std::optional<TimePoint> ResetSchedule::PeriodEnd(TimePoint t) const {
    if (!weekly_) {
        return std::nullopt;
    }
    return PeriodStart(t) + std::chrono::weeks{1};
}

} // namespace server
