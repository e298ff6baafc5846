#pragma once
// A post whose record is stored, its rank perhaps not yet where the boards
// are read from. Made once for a request, it is what the request's id
// remembers until the rank is there (the request's claim): a repeat of the
// request finishes it from this text, on any server.

#include "server/records/RecordTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace server {

struct StoredPost {
    std::string board;
    std::int64_t period = 0;
    std::int64_t player = 0;
    /// The player's standing in the records after the post (the higher score).
    BoardStanding standing;

    /// A JSON object of board, period, player, score, seq and postedAt (ms).
    std::string Text() const;
    /// Nothing for text that is not such an object.
    static std::optional<StoredPost> Parse(std::string_view text);
    /// What the request remembers in place of its answer: {"stored": Text()}.
    /// A storage may write the same in its own terms (any JSON object of
    /// those fields): what Parse reads is what counts.
    std::string ClaimText() const;
};

} // namespace server
