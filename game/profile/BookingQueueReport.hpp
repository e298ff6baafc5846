#pragma once
// The run report's `pending`: the bookings waiting for the server to confirm them.

#include "engine/util/Json.hpp"

namespace game {

void WriteBookingQueueReport(engine::JsonValue& report);

} // namespace game
