#pragma once
// When a board starts a new, empty period: never, or weekly on a weekday at a
// UTC time of day. A period runs from one reset (inclusive) to the next.

#include "server/time/TimeTypes.hpp"

#include <optional>

namespace server {

class ResetSchedule {
public:
    static ResetSchedule Never() { return ResetSchedule(); }
    static ResetSchedule Weekly(std::chrono::weekday day, std::chrono::minutes timeOfDayUtc);

    bool Resets() const { return weekly_; }
    /// Start of the period that holds t; the epoch for a board that never resets.
    TimePoint PeriodStart(TimePoint t) const;
    /// Start of the next period after the one that holds t; nothing without resets.
    std::optional<TimePoint> PeriodEnd(TimePoint t) const;

private:
    bool weekly_ = false;
    std::chrono::weekday day_{};
    std::chrono::minutes timeOfDay_{0};
};

} // namespace server
