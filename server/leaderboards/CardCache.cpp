/*
 * Find alone moves the cache on to another token; Keep only adds under the one in force, so a list
 * calls Find before Keep.
 */
#include "server/leaderboards/CardCache.hpp"

namespace server {

std::optional<RankCard> CardCache::Find(const std::string& token, std::int64_t player) {
    std::lock_guard lock(mutex_);
    if (token != token_) {
        cards_.clear();
        token_ = token;
        return std::nullopt;
    }
    auto found = cards_.find(player);
    if (found == cards_.end()) return std::nullopt;
    return found->second;
}

void CardCache::Keep(const std::string& token, std::int64_t player, RankCard card) {
    std::lock_guard lock(mutex_);
    if (token != token_) return;
    // A full cache is emptied even when this player already has a card.
    if (cards_.size() >= capacity_) cards_.clear();
    cards_.insert_or_assign(player, std::move(card));
}

} // namespace server
