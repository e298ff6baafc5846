/*
 * Two maps under one lock hold the cache: byToken_ answers lookups, and tokensOfSession_ lists
 * each session's tokens so that Forget needs no full scan. Put and Forget must change both
 * together.
 */
#include "server/auth/SessionCache.hpp"

#include <mutex>

namespace server {

std::optional<Session> SessionCache::Find(std::string_view token, TimePoint now) const {
    std::shared_lock lock(mutex_);
    auto it = byToken_.find(token);
    // An expired entry is a miss but stays stored, since a shared lock allows no erasing.
    if (it == byToken_.end() || it->second.expiresAt <= now) return std::nullopt;
    return it->second.session;
}

std::size_t SessionCache::Size() const {
    std::shared_lock lock(mutex_);
    return byToken_.size();
}

void SessionCache::Put(std::string_view token, const Session& session, TimePoint expiresAt) {
    std::unique_lock lock(mutex_);
    if (byToken_.size() >= maxEntries_) {
        auto victim = byToken_.begin();
        // The index entry goes first, while victim still supplies the session id and token to find
        // it by.
        auto [first, last] = tokensOfSession_.equal_range(victim->second.session.sessionId);
        for (auto it = first; it != last; ++it) {
            if (it->second == victim->first) {
                tokensOfSession_.erase(it);
                break;
            }
        }
        byToken_.erase(victim);
    }
    // A token already present keeps its first session and expiry, and gets no second index entry.
    auto [it, inserted] = byToken_.try_emplace(std::string(token), Entry{session, expiresAt});
    if (inserted) tokensOfSession_.emplace(session.sessionId, it->first);
}

void SessionCache::Forget(const std::string& sessionId) {
    std::unique_lock lock(mutex_);
    auto [first, last] = tokensOfSession_.equal_range(sessionId);
    for (auto it = first; it != last; ++it) byToken_.erase(it->second);
    tokensOfSession_.erase(first, last);
}

} // namespace server
