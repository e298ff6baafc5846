#pragma once
// ISO 8601 text for UTC times, as the wire writes them.

#include "protocol/IsoTime.hpp"
#include "server/time/TimeTypes.hpp"

namespace server {

using protocol::IsoTime;

} // namespace server
