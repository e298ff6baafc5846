#pragma once
// Per-player cloud key-value storage of text values: the signed-in player's
// private keys, and public keys that its owner writes and everyone reads.
// A load answers the keys that exist: an absent key is missing from the map,
// and a failed read throws (CloudSaveValidationException,
// CloudSaveRateLimitedException or CloudSaveFailedException for the store's own
// failures, RequestFailedException for the rest).

#include "engine/core/Task.hpp"
#include "services/core/RequestId.hpp"

#include <map>
#include <set>
#include <string>

namespace services {

class CloudSaveService {
public:
    virtual ~CloudSaveService() = default;

    /// Writes these keys of the player's private data; other keys stay as they
    /// are. A repeat of `requestId` writes nothing (see RequestId.hpp).
    virtual engine::Task<void> Save(std::map<std::string, std::string> data, RequestId requestId = {}) = 0;
    /// Writes these keys of the player's public data.
    virtual engine::Task<void> SavePublic(std::map<std::string, std::string> data, RequestId requestId = {}) = 0;
    /// The player's private keys among `keys` that exist (every key when empty).
    virtual engine::Task<std::map<std::string, std::string>> Load(std::set<std::string> keys) = 0;
    /// Another player's (or one's own) public keys among `keys` that exist.
    virtual engine::Task<std::map<std::string, std::string>> LoadPublic(std::string playerId,
                                                                        std::set<std::string> keys) = 0;
    /// Deletes one private key; deleting an absent key is not an error.
    virtual engine::Task<void> Delete(std::string key, RequestId requestId = {}) = 0;
};

} // namespace services
