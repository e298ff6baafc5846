/*
 * Gives the server two times: BaseNow, straight from the base source, and Now, the game source as
 * altered by a setting that may change while other threads read it. Parse makes such a setting
 * from text, and Set installs it under the mutex.
 */
#include "server/time/ServerClock.hpp"

#include "server/time/IsoTime.hpp"

#include <charconv>

namespace server {

std::optional<ClockSetting> ClockSetting::Parse(std::string_view text) {
    if (text == "real") {
        return Real();
    }
    if (auto t = IsoTime::Parse(text)) {
        return FixedAt(*t);
    }
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) {
        return std::nullopt;
    }
    char unit = text.back();
    std::int64_t scale = 0;
    switch (unit) {
    case 's': scale = 1000; break;
    case 'm': scale = 60'000; break;
    case 'h': scale = 3'600'000; break;
    case 'd': scale = 86'400'000; break;
    default: return std::nullopt;
    }
    std::string_view digits = text.substr(1, text.size() - 2);
    std::int64_t amount = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), amount);
    // Keep offsets within a century so the multiplication cannot overflow.
    if (ec != std::errc() || end != digits.data() + digits.size() || amount > 36500LL * 86'400'000 / scale) {
        return std::nullopt;
    }
    // For "-2h" the scale is 3600000 and the amount 2, giving -7200000 ms.
    std::int64_t ms = amount * scale * (text[0] == '-' ? -1 : 1);
    return OffsetBy(std::chrono::milliseconds(ms));
}

// Turns a frozen time into a running one: fixed at 12:00 with now at 10:00 becomes an offset of +2
// h, so the clock reads 12:00 at that moment and moves on from there.
ClockSetting ClockSetting::StartingAt(TimePoint now) const {
    if (mode != Mode::Fixed) return *this;
    return OffsetBy(std::chrono::duration_cast<std::chrono::milliseconds>(fixed - now));
}

ServerClock::ServerClock(Source base, Source game) : base_(std::move(base)), game_(std::move(game)) {
    if (!base_) {
        base_ = [] { return std::chrono::floor<std::chrono::milliseconds>(std::chrono::system_clock::now()); };
    }
    // Must follow the default above, or game_ could copy an empty base_.
    if (!game_) game_ = base_;
}

TimePoint ServerClock::BaseNow() const { return base_(); }

TimePoint ServerClock::Now() const {
    // Works on a copy, so mode, time and offset belong together and the source is called without
    // holding the lock.
    ClockSetting s = Setting();
    switch (s.mode) {
    case ClockSetting::Mode::Fixed: return s.fixed;
    case ClockSetting::Mode::Offset: return game_() + s.offset;
    case ClockSetting::Mode::Real: break;
    }
    return game_();
}

void ServerClock::Set(const ClockSetting& setting) {
    std::lock_guard lock(mutex_);
    setting_ = setting;
}

ClockSetting ServerClock::Setting() const {
    std::lock_guard lock(mutex_);
    return setting_;
}

} // namespace server
