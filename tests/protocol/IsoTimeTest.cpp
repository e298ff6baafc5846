#include "protocol/IsoTime.hpp"

#include <gtest/gtest.h>

using namespace protocol;
using namespace std::chrono;

namespace {

TimePoint Utc(int y, unsigned mo, unsigned d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
    return sys_days{year{y} / mo / d} + hours{h} + minutes{mi} + seconds{s} + milliseconds{ms};
}

TEST(IsoTime, FormatsUtcWithMilliseconds) {
    EXPECT_EQ(IsoTime::Format(Utc(2025, 1, 31, 23, 30, 0, 5)), "2025-01-31T23:30:00.005Z");
    EXPECT_EQ(IsoTime::Format(Utc(1999, 12, 31, 0, 0, 0)), "1999-12-31T00:00:00.000Z");
}

TEST(IsoTime, ParsesTheFormsItAccepts) {
    struct Case {
        const char* text;
        std::optional<TimePoint> expected;
    };
    const Case cases[] = {
        {"2025-01-31T23:30:00.000Z", Utc(2025, 1, 31, 23, 30)},
        {"2025-01-31T23:30:00Z", Utc(2025, 1, 31, 23, 30)},
        {"2025-01-31T23:30:00.5Z", Utc(2025, 1, 31, 23, 30, 0, 500)},
        {"2025-01-31T23:30:00.123456Z", Utc(2025, 1, 31, 23, 30, 0, 123)},
        {"2025-02-01T01:30:00+02:00", Utc(2025, 1, 31, 23, 30)},
        {"2025-01-31T20:00:00-03:30", Utc(2025, 1, 31, 23, 30)},
        {"2024-02-29T00:00:00Z", Utc(2024, 2, 29)},
        {"2025-02-29T00:00:00Z", std::nullopt},
        {"2025-01-31 23:30:00Z", std::nullopt},
        {"2025-01-31T23:30:00", std::nullopt},
        {"2025-01-31T24:00:00Z", std::nullopt},
        {"2025-1-31T23:30:00Z", std::nullopt},
        {"2025-01-31T23:30:00.Z", std::nullopt},
        {"2025-01-31T23:30:00Zjunk", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsoTime::Parse(c.text), c.expected) << c.text;
    }
}

} // namespace
