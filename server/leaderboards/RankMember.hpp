#pragma once
// A board entry as a member of a Redis sorted set, whose score is the entry's
// score. Redis orders equal scores by member, byte by byte; read from the top
// (ZREVRANGE) the greater member comes first. So the member starts with the
// post's sequence number subtracted from the largest one, in 16 hexadecimal
// digits: of two equal scores the earlier post (lower number) has the greater
// member and ranks first, and no score is changed to make room for it. The
// player and the post's time follow, so that a range of members is a range
// of entries:
//   "7ffffffffffffff4:1234:1738281600000"   (sequence number 11, player 1234)

#include "server/time/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct RankMember {
    std::int64_t seq = 0;
    std::int64_t player = 0;
    TimePoint postedAt{};

    std::string Text() const;
    /// Nothing for text not made by Text.
    static std::optional<RankMember> Parse(std::string_view text);
};

/// A score as a sorted set takes it, without losing a bit ("%.17g").
std::string ScoreText(double score);

} // namespace server
