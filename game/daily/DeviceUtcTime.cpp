/*
 * Takes the device clock's count since the Unix epoch as milliseconds; a count DateTime cannot
 * hold gives a default DateTime.
 */
#include "game/daily/DeviceUtcTime.hpp"

#include "engine/util/DeviceClock.hpp"

#include <cstdint>

namespace game {

engine::DateTime DeviceUtcTime::Now() {
    const auto ms = engine::DeviceClock::Now().time_since_epoch().count();
    return engine::DateTime::FromUnixMilliseconds(static_cast<std::int64_t>(ms)).value_or(engine::DateTime());
}

} // namespace game
