/*
 * Writes a UTC time as fixed-width text and reads it back in one walk from left to right. Parse
 * drives two small readers that share one cursor, pos: a reader moves it past what it accepted and
 * otherwise leaves it alone, which lets optional parts be tried in turn. Syntax is checked first,
 * calendar and clock ranges after it, and the offset is taken off last.
 */
#include "protocol/IsoTime.hpp"

#include <fmt/format.h>

namespace protocol {
namespace {

bool ReadDigits(std::string_view text, std::size_t& pos, int count, int& out) {
    if (pos + std::size_t(count) > text.size()) {
        return false;
    }
    int v = 0;
    for (int i = 0; i < count; ++i) {
        char c = text[pos + std::size_t(i)];
        if (c < '0' || c > '9') {
            return false;
        }
        v = v * 10 + (c - '0');
    }
    pos += std::size_t(count);
    out = v;
    return true;
}

bool Expect(std::string_view text, std::size_t& pos, char c) {
    if (pos < text.size() && text[pos] == c) {
        ++pos;
        return true;
    }
    return false;
}

} // namespace

std::string IsoTime::Format(TimePoint t) {
    using namespace std::chrono;
    // floor, unlike a truncating cast, keeps rest non-negative before 1970: -1 ms falls on
    // 1969-12-31 with a rest of 86399999 ms, written as 23:59:59.999.
    auto day = floor<days>(t);
    year_month_day ymd{day};
    auto rest = t - day;
    auto h = duration_cast<hours>(rest);
    auto m = duration_cast<minutes>(rest - h);
    auto s = duration_cast<seconds>(rest - h - m);
    auto ms = duration_cast<milliseconds>(rest - h - m - s);
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:03}Z", int(ymd.year()), unsigned(ymd.month()),
                       unsigned(ymd.day()), h.count(), m.count(), s.count(), ms.count());
}

std::optional<TimePoint> IsoTime::Parse(std::string_view text) {
    using namespace std::chrono;
    std::size_t pos = 0;
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (!ReadDigits(text, pos, 4, y) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, mo) ||
        !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, d) || !Expect(text, pos, 'T') ||
        !ReadDigits(text, pos, 2, h) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, mi) ||
        !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, s)) {
        return std::nullopt;
    }
    int millis = 0;
    if (Expect(text, pos, '.')) {
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past the third are consumed but dropped, not rounded: ".1239" gives 123.
            if (digits < 3) {
                millis = millis * 10 + (text[pos] - '0');
            }
            ++digits;
            ++pos;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        // Fewer than three digits are scaled up to milliseconds: ".5" is read as 5 and becomes
        // 500.
        for (int i = digits; i < 3; ++i) {
            millis *= 10;
        }
    }
    int offsetMinutes = 0;
    if (Expect(text, pos, 'Z')) {
    } else if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
        int sign = text[pos] == '-' ? -1 : 1;
        ++pos;
        int oh = 0, om = 0;
        if (!ReadDigits(text, pos, 2, oh) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, om) || oh > 23 ||
            om > 59) {
            return std::nullopt;
        }
        offsetMinutes = sign * (oh * 60 + om);
    } else {
        return std::nullopt;
    }
    // Text left over after the zone, even a space, fails the parse.
    if (pos != text.size()) {
        return std::nullopt;
    }
    // An impossible date such as 2025-02-30 can be built without an error; ok() catches it below.
    year_month_day ymd{year{y}, month{unsigned(mo)}, day{unsigned(d)}};
    // Year 0 is no year of the calendar the form is written in.
    if (y < 1 || !ymd.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    TimePoint t = sys_days{ymd} + hours{h} + minutes{mi} + seconds{s} + milliseconds{millis};
    // The text holds local time, so the offset is subtracted to reach UTC: 23:30 at "+01:00"
    // becomes 22:30.
    return t - minutes{offsetMinutes};
}

} // namespace protocol
