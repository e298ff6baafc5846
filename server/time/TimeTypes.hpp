#pragma once
// The backend's time type: UTC wall time in milliseconds, the wire's own.

#include "protocol/TimeTypes.hpp"

namespace server {

using protocol::FromMillis;
using protocol::TimePoint;
using protocol::ToMillis;

} // namespace server
