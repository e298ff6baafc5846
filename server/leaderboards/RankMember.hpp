#pragma once
// A board entry as a member of a Redis sorted set, whose score is the entry's
// score. Redis orders equal scores by member, byte by byte; read from the top
// (ZREVRANGE) the greater member comes first. So the member starts with the
// post's sequence number subtracted from the largest one, in 16 hexadecimal
// digits: of two equal scores the earlier post (lower number) has the greater
// member and ranks first, and no score is changed to make room for it. The
// player, the post's time and its score follow, so that a range of members
// is a range of entries read without their scores (Redis writes a score out
// at a cost, and a player's member changes with each higher score anyway):
//   "7ffffffffffffff4:1234:1738281600000:5321"   (sequence number 11, player 1234, score 5321)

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
    double score = 0;

    std::string Text() const;
    /// Nothing for text not made by Text.
    static std::optional<RankMember> Parse(std::string_view text);
};

/// A score as a sorted set takes it, without losing a bit ("%.17g").
std::string ScoreText(double score);

} // namespace server
