#pragma once
// A point in time in UTC, counted in ticks of 100 ns from 0001-01-01 00:00:00
// in the proleptic Gregorian calendar (years 1 to 9999). Read only from ISO
// 8601 text, never from a regional form, so every device reads one text as
// the same instant: no zone marking means UTC, an offset is taken off first.
// Written only in fixed invariant forms.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class DateTime {
public:
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;
    static constexpr int64_t TicksPerMillisecond = 10'000;
    /// Ticks from 0001-01-01 to 1970-01-01, where clocks count from.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    DateTime() = default;
    /// Nothing when the ticks fall outside years 1 to 9999.
    static std::optional<DateTime> FromTicks(int64_t ticks);
    /// The time `ms` milliseconds after 1970-01-01; nothing outside years 1 to 9999.
    static std::optional<DateTime> FromUnixMilliseconds(int64_t ms) {
        return FromTicks(UnixEpochTicks + ms * TicksPerMillisecond);
    }
    /// Milliseconds since 1970-01-01 (negative before it).
    int64_t UnixMilliseconds() const { return (Ticks() - UnixEpochTicks) / TicksPerMillisecond; }
    /// Nothing for a day that does not exist or a year outside 1 to 9999.
    static std::optional<DateTime> FromDate(int year, int month, int day);

    /// "2025-01-31", "2025-01-31T23:30", "2025-01-31T23:30:00", with fractions
    /// of a second, and then nothing or "Z" (UTC) or an offset "+01:00",
    /// "+0100" or "+01". The date and time may also be parted by a space.
    /// Nothing for any other text.
    static std::optional<DateTime> ParseIso8601(std::string_view text);
    /// "MM/dd/yyyy", two-digit month and day; nothing for any other text.
    static std::optional<DateTime> ParseInvariantDate(std::string_view text);

    int64_t Ticks() const { return ticks_; }
    /// Whole days from 0001-01-01.
    int64_t DaysSinceEpoch() const { return ticks_ / TicksPerDay; }
    /// The same day at 00:00:00.
    DateTime Date() const { return DateTime(DaysSinceEpoch() * TicksPerDay); }
    /// Ticks since the day's midnight.
    int64_t TimeOfDay() const { return ticks_ % TicksPerDay; }
    /// Nothing when the result leaves years 1 to 9999.
    std::optional<DateTime> AddDays(int64_t days) const { return FromTicks(ticks_ + days * TicksPerDay); }
    std::optional<DateTime> AddTicks(int64_t ticks) const { return FromTicks(ticks_ + ticks); }

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(TimeOfDay() / TicksPerHour); }
    int Minute() const { return static_cast<int>(TimeOfDay() / TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(TimeOfDay() / TicksPerSecond % 60); }
    /// 0 for Sunday to 6 for Saturday.
    int DayOfWeek() const;
    /// "Sunday" to "Saturday".
    std::string DayOfWeekName() const { return WeekdayName(DayOfWeek()); }
    /// "Sunday" for 0 to "Saturday" for 6; empty for any other number.
    static std::string WeekdayName(int dayOfWeek);
    /// The day number (0 for Sunday) of an English weekday name in any case.
    static std::optional<int> WeekdayFromName(std::string_view name);

    /// "MM/dd/yyyy": 01/31/2025.
    std::string ToInvariantDate() const;
    /// "yyyy-MM-dd": 2025-01-31.
    std::string ToIsoDate() const;
    /// "yyyy-MM-dd HH:mm:ssZ": 2025-01-31 23:30:00Z.
    std::string ToUniversalSortable() const;
    /// "yyyy-MM-ddTHH:mm:ss.fffZ".
    std::string ToIso8601() const;

    friend bool operator==(const DateTime&, const DateTime&) = default;
    friend auto operator<=>(const DateTime&, const DateTime&) = default;

private:
    explicit DateTime(int64_t ticks) : ticks_(ticks) {}
    struct Civil {
        int year, month, day;
    };
    Civil ToCivil() const;

    int64_t ticks_ = 0;
};

} // namespace engine
