#pragma once
// The server's clock. It reads a base source (the system clock unless a test
// gives another) and can be pinned to a fixed time or shifted by an offset, so
// midnight and weekday rollovers can be tested and shown on demand. Only game
// time (leaderboard periods, server time, record times) follows the setting;
// session expiry and rate limits use the base source, so a shifted clock
// neither logs players out nor locks them out. Game time may run on a source of
// its own (a scripted run's simulated time, started at a chosen moment).

#include "server/time/TimeTypes.hpp"

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace server {

/// How the clock is set: the base time, a fixed time, or the base time plus an offset.
struct ClockSetting {
    enum class Mode { Real, Fixed, Offset };
    Mode mode = Mode::Real;
    TimePoint fixed{};
    std::chrono::milliseconds offset{0};

    static ClockSetting Real() { return {}; }
    static ClockSetting FixedAt(TimePoint t) { return {Mode::Fixed, t, {}}; }
    static ClockSetting OffsetBy(std::chrono::milliseconds o) { return {Mode::Offset, {}, o}; }

    /// Text forms: "real"; an ISO 8601 time ("2025-01-31T23:30:00Z") for a fixed
    /// clock; a signed offset with a unit s, m, h or d ("+90m", "-2d"). Nothing
    /// for any other text.
    static std::optional<ClockSetting> Parse(std::string_view text);

    /// The setting as a clock that starts now and runs on: a fixed time
    /// becomes the offset that puts `now` at that time, so midnight still comes.
    ClockSetting StartingAt(TimePoint now) const;
};

class ServerClock {
public:
    using Source = std::function<TimePoint()>;

    /// Reads the system clock when no base is given; game time reads `game`,
    /// else the base.
    explicit ServerClock(Source base = {}, Source game = {});

    /// Game time: the game source's time as the setting changes it.
    TimePoint Now() const;
    /// The base time, unaffected by the setting.
    TimePoint BaseNow() const;

    void Set(const ClockSetting& setting);
    void SetFixed(TimePoint t) { Set(ClockSetting::FixedAt(t)); }
    void SetOffset(std::chrono::milliseconds offset) { Set(ClockSetting::OffsetBy(offset)); }
    void Reset() { Set(ClockSetting::Real()); }
    ClockSetting Setting() const;

private:
    Source base_;
    Source game_;
    mutable std::mutex mutex_;
    ClockSetting setting_;
};

} // namespace server
