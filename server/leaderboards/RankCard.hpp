#pragma once
// What a board shows of a player besides the score, as Redis keeps it for
// every ranked player (one field of a hash by player): the public id's
// length, the id, then "-" without a display name or "+" and the name.
//   "20:R2XamgYLs954hmG5MCvE+Frog#0042"

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct RankCard {
    std::string publicId;
    std::optional<std::string> displayName;

    std::string Text() const;
    /// Nothing for text not made by Text.
    static std::optional<RankCard> Parse(std::string_view text);
};

} // namespace server
