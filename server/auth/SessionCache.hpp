#pragma once
// The sessions of tokens checked lately, so that a call of a player who is
// signed in costs neither a signature check nor a database read. An entry is
// keyed by the exact token text that was verified (a forged token is never
// found), keeps its expiry, and goes when its session signs out. The entries
// are bounded: past the bound an arbitrary one makes room (that token is
// checked in full once more at its next call). Safe from any thread: finds
// share a lock.

#include "server/auth/AccountTypes.hpp"
#include "server/time/TimeTypes.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace server {

class SessionCache {
public:
    explicit SessionCache(std::size_t maxEntries = 65536) : maxEntries_(maxEntries == 0 ? 1 : maxEntries) {}

    /// The session of this token, when it was put here and has not expired at `now`.
    std::optional<Session> Find(std::string_view token, TimePoint now) const;
    void Put(std::string_view token, const Session& session, TimePoint expiresAt);
    /// Forgets every token of the session.
    void Forget(const std::string& sessionId);
    std::size_t Size() const;

private:
    struct Entry {
        Session session;
        TimePoint expiresAt{};
    };
    /// Finds by the token's text as it came, without a copy of it.
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };
    std::size_t maxEntries_;
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry, TextHash, std::equal_to<>> byToken_;
    std::unordered_multimap<std::string, std::string> tokensOfSession_;
};

} // namespace server
