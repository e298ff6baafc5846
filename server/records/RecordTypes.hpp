#pragma once
// The rows the storages hand back, as the backend's parts read them.

#include "server/time/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace server {

/// The two classes of a player's saved values: private ones only the owner
/// reads, public ones every player reads. The numbers are stored.
enum class StoreAccess { Private = 0, Public = 1 };

/// A player's public id and display name (none until one is set).
struct PlayerRecord {
    std::string publicId;
    std::optional<std::string> displayName;
};

/// One instance of an item in a player's inventory.
struct InstanceRecord {
    std::string instanceId;
    std::string itemId;
    TimePoint createdAt{};
};

/// A session as stored: whose it is, and whether it was signed out.
struct SessionRecord {
    std::int64_t player = 0;
    std::string publicId;
    bool revoked = false;
};

/// A player's standing on one board period. `seq` numbers the posts: on equal
/// scores the lower one (the earlier post) ranks first.
struct BoardStanding {
    double score = 0;
    std::int64_t seq = 0;
    TimePoint postedAt{};
};

/// One entry of a board period, with what a board shows of its player.
struct BoardRecord {
    std::int64_t player = 0;
    BoardStanding standing;
    std::string publicId;
    std::optional<std::string> displayName;
};

/// The first answer of a remembered request, and the operation it answered.
struct RememberedAnswer {
    std::string operation;
    std::string result;
};

} // namespace server
