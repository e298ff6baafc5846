/*
 * Converts between tick counts, calendar dates and text. Factories check their input and return
 * nothing on failure, so a DateTime built here lies within years 1 to 9999. Parsing walks the text
 * once with a Reader, builds the day through FromDate, adds the time and takes off any offset.
 * Formatting goes the other way, from ticks to days since 1970 to a civil date. The two day-count
 * helpers count from 1970, while ticks count from year 1, and kEpochDays bridges the two.
 */
#include "engine/util/DateTime.hpp"

#include <fmt/format.h>

#include <array>
#include <cctype>

namespace engine {
namespace {

// Days from 1970-01-01 to a civil date, and back (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day falls at the year's end, where it shifts no other month.
    y -= m <= 2;
    // Division truncates towards zero; the shift by 399 makes it round down for negative years, so
    // yoe stays in 0 to 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // The fraction gives the days before a month counted from March: April (1) gives 155 / 5 = 31,
    // May (2) gives 308 / 5 = 61.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // A 400-year cycle has 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01. For
    // 1970-01-01, era is 4 and doe 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int year, month, day;
};

CivilDate CivilFromDays(int64_t z) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out of doe before dividing by 365; the last term keeps the final day of
    // a cycle in year 399 rather than 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March start: January and February go back to the following calendar year.
    return {static_cast<int>(yoe + era * 400 + (month <= 2)), month, day};
}

// Negative (-719162), as year 1 lies before 1970. It must stay above kEndTicks, which is computed
// from it.
const int64_t kEpochDays = DaysFromCivil(1, 1, 1);
// The first tick of year 10000, so an exclusive bound.
const int64_t kEndTicks = (DaysFromCivil(10000, 1, 1) - kEpochDays) * DateTime::TicksPerDay;

bool IsLeapYear(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, since it indexes the table; FromDate checks it first.
int DaysInMonth(int y, int m) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

const std::array<const char*, 7> kWeekdays{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday",
                                           "Saturday"};

/// Reads exactly `count` digits at `pos`.
class Reader {
public:
    explicit Reader(std::string_view text) : text_(text) {}
    // On failure neither the position nor out changes.
    bool Digits(int count, int& out) {
        if (pos_ + static_cast<size_t>(count) > text_.size()) return false;
        int value = 0;
        for (int i = 0; i < count; ++i) {
            char c = text_[pos_ + static_cast<size_t>(i)];
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        pos_ += static_cast<size_t>(count);
        out = value;
        return true;
    }
    bool Accept(char c) {
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    bool AtDigit() const { return pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; }
    bool AtEnd() const { return pos_ == text_.size(); }
    char Peek() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    // Has no bounds check, so call it only after Peek has shown a character.
    void Skip() { ++pos_; }

private:
    std::string_view text_;
    size_t pos_ = 0;
};

} // namespace

std::optional<DateTime> DateTime::FromTicks(int64_t ticks) {
    if (ticks < 0 || ticks >= kEndTicks) return std::nullopt;
    return DateTime(ticks);
}

std::optional<DateTime> DateTime::FromDate(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)) {
        return std::nullopt;
    }
    return DateTime((DaysFromCivil(year, month, day) - kEpochDays) * TicksPerDay);
}

std::optional<DateTime> DateTime::ParseIso8601(std::string_view text) {
    Reader r(text);
    int year = 0, month = 0, day = 0;
    if (!r.Digits(4, year) || !r.Accept('-') || !r.Digits(2, month) || !r.Accept('-') || !r.Digits(2, day)) {
        return std::nullopt;
    }
    std::optional<DateTime> date = FromDate(year, month, day);
    if (!date) return std::nullopt;
    // A date alone means midnight UTC.
    if (r.AtEnd()) return date;

    if (!(r.Accept('T') || r.Accept('t') || r.Accept(' '))) return std::nullopt;
    int hour = 0, minute = 0, second = 0;
    if (!r.Digits(2, hour) || !r.Accept(':') || !r.Digits(2, minute)) return std::nullopt;
    int64_t fraction = 0;
    if (r.Accept(':')) {
        if (!r.Digits(2, second)) return std::nullopt;
        if (r.Accept('.') || r.Accept(',')) {
            if (!r.AtDigit()) return std::nullopt;
            // Ticks hold seven decimals; further digits are dropped.
            int64_t scale = TicksPerSecond;
            // After seven digits scale is 0, so further ones add nothing. For ".25" the sum is 2 *
            // 1,000,000 + 5 * 100,000 = 2,500,000 ticks.
            while (r.AtDigit()) {
                int digit = 0;
                r.Digits(1, digit);
                scale /= 10;
                fraction += digit * scale;
            }
        }
    }
    // Hour 24 and a leap second (60) are refused as well.
    if (hour > 23 || minute > 59 || second > 59) return std::nullopt;
    int64_t ticks = date->ticks_ + hour * TicksPerHour + minute * TicksPerMinute + second * TicksPerSecond + fraction;

    if (r.Accept('Z') || r.Accept('z')) {
        // UTC as it stands.
    } else if (r.Peek() == '+' || r.Peek() == '-') {
        // 23:30+01:00 becomes 22:30 UTC, while 23:30-01:00 becomes 00:30 on the next day.
        const int sign = r.Peek() == '+' ? 1 : -1;
        r.Skip();
        int offsetHours = 0, offsetMinutes = 0;
        if (!r.Digits(2, offsetHours)) return std::nullopt;
        // A colon must be followed by two minute digits. Without one, minutes are optional, but a
        // single digit is refused.
        if (r.Accept(':')) {
            if (!r.Digits(2, offsetMinutes)) return std::nullopt;
        } else if (r.AtDigit() && !r.Digits(2, offsetMinutes)) {
            return std::nullopt;
        }
        if (offsetHours > 23 || offsetMinutes > 59) return std::nullopt;
        // Local time minus the offset is UTC.
        ticks -= sign * (offsetHours * TicksPerHour + offsetMinutes * TicksPerMinute);
    }
    if (!r.AtEnd()) return std::nullopt;
    // The range is checked again because the offset can push a valid date out:
    // 0001-01-01T00:00+01:00 lies before tick 0 and gives nothing.
    return FromTicks(ticks);
}

std::optional<DateTime> DateTime::ParseInvariantDate(std::string_view text) {
    Reader r(text);
    int year = 0, month = 0, day = 0;
    if (!r.Digits(2, month) || !r.Accept('/') || !r.Digits(2, day) || !r.Accept('/') || !r.Digits(4, year) ||
        !r.AtEnd()) {
        return std::nullopt;
    }
    return FromDate(year, month, day);
}

DateTime::Civil DateTime::ToCivil() const {
    CivilDate c = CivilFromDays(DaysSinceEpoch() + kEpochDays);
    return {c.year, c.month, c.day};
}

int DateTime::Year() const { return ToCivil().year; }
int DateTime::Month() const { return ToCivil().month; }
int DateTime::Day() const { return ToCivil().day; }

// 0001-01-01 was a Monday.
int DateTime::DayOfWeek() const { return static_cast<int>((DaysSinceEpoch() + 1) % 7); }

std::string DateTime::WeekdayName(int dayOfWeek) {
    if (dayOfWeek < 0 || dayOfWeek > 6) return {};
    return kWeekdays[static_cast<size_t>(dayOfWeek)];
}

std::optional<int> DateTime::WeekdayFromName(std::string_view name) {
    for (size_t i = 0; i < kWeekdays.size(); ++i) {
        std::string_view candidate = kWeekdays[i];
        // Equal lengths keep the index k below within both strings.
        if (candidate.size() != name.size()) continue;
        bool same = true;
        for (size_t k = 0; k < name.size() && same; ++k) {
            // The casts matter because tolower is undefined for negative char values other than
            // EOF.
            same = std::tolower(static_cast<unsigned char>(name[k])) ==
                   std::tolower(static_cast<unsigned char>(candidate[k]));
        }
        if (same) return static_cast<int>(i);
    }
    return std::nullopt;
}

std::string DateTime::ToInvariantDate() const {
    Civil c = ToCivil();
    return fmt::format("{0:02}/{1:02}/{2:04}", c.month, c.day, c.year);
}

std::string DateTime::ToIsoDate() const {
    Civil c = ToCivil();
    return fmt::format("{0:04}-{1:02}-{2:02}", c.year, c.month, c.day);
}

std::string DateTime::ToUniversalSortable() const {
    return fmt::format("{0} {1:02}:{2:02}:{3:02}Z", ToIsoDate(), Hour(), Minute(), Second());
}

std::string DateTime::ToIso8601() const {
    // The rest of the second is cut, not rounded, so .9999 is written as .999 and never carries
    // into the seconds.
    const int64_t millis = TimeOfDay() % TicksPerSecond / 10'000;
    return fmt::format("{0}T{1:02}:{2:02}:{3:02}.{4:03}Z", ToIsoDate(), Hour(), Minute(), Second(), millis);
}

} // namespace engine
