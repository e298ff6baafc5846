#pragma once
// The device's date and time. Game code reads the device's clock only here, so a
// test or a scripted run can set the day and cross midnight when it wants (see
// RunningClock). Main thread only.

#include <chrono>
#include <functional>

namespace engine {

class DeviceClock {
public:
    using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;
    using Source = std::function<TimePoint()>;

    /// The time now (UTC), from the source set, else the system clock.
    static TimePoint Now();
    /// The calendar date of Now() in the device's time zone.
    static std::chrono::year_month_day LocalDate();
    /// Reads `source` from now on; an empty source goes back to the system clock.
    static void SetSource(Source source);

    /// The system clock, whatever source is set.
    static TimePoint SystemNow();
    /// The local calendar date of any time point (the device's time zone).
    static std::chrono::year_month_day LocalDateOf(TimePoint t);
};

} // namespace engine
