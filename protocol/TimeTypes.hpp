#pragma once
// The time of every record on the wire: UTC wall time in milliseconds.

#include <chrono>
#include <cstdint>

namespace protocol {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

inline std::int64_t ToMillis(TimePoint t) { return t.time_since_epoch().count(); }
inline TimePoint FromMillis(std::int64_t ms) { return TimePoint(std::chrono::milliseconds(ms)); }

} // namespace protocol
