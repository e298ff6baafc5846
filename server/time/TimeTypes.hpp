#pragma once
// The backend's time type: UTC wall time in milliseconds.

#include <chrono>
#include <cstdint>

namespace server {

using TimePoint = std::chrono::sys_time<std::chrono::milliseconds>;

inline std::int64_t ToMillis(TimePoint t) { return t.time_since_epoch().count(); }
inline TimePoint FromMillis(std::int64_t ms) { return TimePoint(std::chrono::milliseconds(ms)); }

} // namespace server
