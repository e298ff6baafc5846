#include "game/daily/DeviceUtcTime.hpp"

#include "engine/util/DeviceClock.hpp"

#include <cstdint>

namespace game {

namespace {

/// Ticks from 0001-01-01 to 1970-01-01.
constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;

} // namespace

engine::DateTime DeviceUtcTime::Now() {
    const auto ms = engine::DeviceClock::Now().time_since_epoch().count();
    return engine::DateTime::FromTicks(kUnixEpochTicks + static_cast<std::int64_t>(ms) * 10'000)
        .value_or(engine::DateTime());
}

} // namespace game
