#pragma once
// The players' cards (public id and display name) a server has read from
// Redis, kept so that a list of 100 or 201 entries asks Redis only for the
// names it has not given yet. Redis holds a token that every change of a name
// replaces (RedisLeaderboards::OnDisplayNameChanged); a list reads the token
// with its range, and a token other than the one the cards were kept under
// drops them all: a name changed on any server shows from the next list read
// on, as it does without the cache. Thread-safe.

#include "server/leaderboards/RankCard.hpp"

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

namespace server {

class CardCache {
public:
    /// At most `capacity` cards; past it, they are dropped and kept afresh.
    explicit CardCache(std::size_t capacity) : capacity_(capacity) {}

    /// The player's card, kept under `token` (the one read with the list);
    /// the cards of another token are dropped first.
    std::optional<RankCard> Find(const std::string& token, std::int64_t player);
    /// Keeps a card read from Redis after `token` was read, unless the cards
    /// kept have moved on to another token meanwhile.
    void Keep(const std::string& token, std::int64_t player, RankCard card);

private:
    std::size_t capacity_;
    std::mutex mutex_;
    std::string token_;
    std::unordered_map<std::int64_t, RankCard> cards_;
};

} // namespace server
