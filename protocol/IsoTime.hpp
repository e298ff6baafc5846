#pragma once
// ISO 8601 text for UTC times: "2025-01-31T23:30:00.000Z" out; in, the same with
// or without fractions, with "Z" or a numeric offset such as "+01:00", for the
// years 1 to 9999.

#include "protocol/TimeTypes.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace protocol {

class IsoTime {
public:
    static std::string Format(TimePoint t);
    static std::optional<TimePoint> Parse(std::string_view text);
};

} // namespace protocol
