#pragma once
// Per-player key-value storage of text values, in two access classes: private
// data that only its owner reads and writes, and public data that its owner
// writes and every player reads. Who may touch which player's data is decided
// by the caller (the Backend passes the session's own player for every write
// and private read).

#include "server/records/Storage.hpp"
#include "server/storage/RateLimiter.hpp"
#include "server/time/ServerClock.hpp"

#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace server {

/// The limits a store enforces; the backend fills them from BackendSettings,
/// where the defaults and their reasons are.
struct StoreLimits {
    std::size_t maxValueBytes;
    std::size_t maxKeysPerCall;
    int burst;
    double requestsPerSecond;
    /// Players whose rate the limiter remembers at once.
    std::size_t maxRateBuckets = 65536;
};

class CloudStore {
public:
    CloudStore(Storage& storage, const ServerClock& clock, StoreLimits limits);

    /// Keys: 1 to 255 characters of A-Z, a-z, 0-9, "_", "-". Values: UTF-8 text.
    static bool IsValidKey(std::string_view key);

    /// Writes every entry into the player's own data in one transaction; other
    /// keys are left as they are. Nobody writes another player's data.
    void Save(std::int64_t player, StoreAccess access, const std::map<std::string, std::string>& entries);
    /// The present keys of owner's data among those asked for (all keys of the
    /// class when none are named); `caller` is charged against the rate limit.
    /// An absent key is simply not in the result.
    std::map<std::string, std::string> Load(std::int64_t caller, std::int64_t owner, StoreAccess access,
                                            const std::vector<std::string>& keys);
    /// Deletes one of the player's own keys; an absent key is not an error.
    void Delete(std::int64_t player, StoreAccess access, const std::string& key);

    /// Rate-limit and key checks for a read whose owner turned out not to exist.
    void CheckRead(std::int64_t caller, const std::vector<std::string>& keys);

private:
    void Charge(std::int64_t caller);
    void CheckKeys(const std::vector<std::string>& keys) const;

    Storage& storage_;
    const ServerClock& clock_;
    StoreLimits limits_;
    RateLimiter limiter_;
};

} // namespace server
