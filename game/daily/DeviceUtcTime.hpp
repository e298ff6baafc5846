#pragma once
// The device clock's time now as a date and time (UTC): what the daily store's
// rotation and the coin ad's once-a-day wait count against. They go by the
// device, not by the server's date.

#include "engine/util/DateTime.hpp"

namespace game {

class DeviceUtcTime {
public:
    /// The device clock now, as a DateTime (UTC).
    static engine::DateTime Now();
};

} // namespace game
