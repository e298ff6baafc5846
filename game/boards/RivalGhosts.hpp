#pragma once
// Whose ghosts run beside the player on today's or tomorrow's map: the
// current map's board is read, GhostSelection picks the players nearest the
// target score, and their public ghost records go into the replay manager's
// queue.
//
// Stands beside the leaderboard manager on its object, so it lives as long,
// and asks the manager for the board of the map. A selection that a newer one
// supersedes (a later queue, a reloaded scene) makes no ghosts, and its late
// records are dropped.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"

#include <cstdint>
#include <string>

namespace game {

class LeaderboardManager;

class RivalGhosts : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// The ghost selection beside the process's leaderboard manager; null without one.
    static RivalGhosts* Instance();

    /// Today's ghosts: empties the replay manager's queue, reads the top
    /// `rangeLimit` x 5 entries of the current map's board, loads the public
    /// "lastPlaythrough" records of the `rangeLimit` players nearest
    /// `targetScore` (not the player's own) side by side, and has the replay
    /// manager make their ghosts once all loads have ended. Leaderboard
    /// service failures are retried; a player whose record cannot be loaded
    /// is left out.
    engine::Task<void> FetchScoresAroundTargetWithRetry(int targetScore, int rangeLimit, int maxRetries,
                                                        int delayMilliseconds);
    /// The same for tomorrow's map, from "tomorrowGhostData", on the board
    /// the leaderboard manager names when called (the warp ticket has switched it).
    engine::Task<void> FetchScoresAroundTargetWithRetryForTomorrow(int targetScore, int rangeLimit, int maxRetries,
                                                                   int delayMilliseconds);
    /// One player's record of today's map, queued with `playerName` in the
    /// replay manager's current queue; store and network failures are retried,
    /// then logged.
    engine::Task<void> FetchAndDisplayGhostDataWithRetry(std::string playerId, std::string playerName, int maxRetries,
                                                         int delayMilliseconds);
    engine::Task<void> FetchAndDisplayGhostDataWithRetryForTomorrow(std::string playerId, std::string playerName,
                                                                    int maxRetries, int delayMilliseconds);

private:
    /// What sets today's ghost selection apart from tomorrow's.
    struct GhostDay {
        bool tomorrow = false;
        const char* key = "";
    };
    static GhostDay Today();
    static GhostDay Tomorrow();
    /// The leaderboard manager on this object: the board of the map.
    LeaderboardManager& Boards() const;
    engine::Task<void> SelectGhosts(GhostDay day, int targetScore, int rangeLimit, int maxRetries,
                                    int delayMilliseconds);
    engine::Task<void> FetchGhostData(GhostDay day, uint64_t generation, std::string playerId, std::string playerName,
                                      int maxRetries, int delayMilliseconds);
};

} // namespace game
