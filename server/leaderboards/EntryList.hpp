#pragma once
// A list read kept as records: copies of the entries it was given, for the
// callers that want them (the in-process transport, tests).

#include "server/leaderboards/LeaderboardSink.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"

#include <string>
#include <vector>

namespace server {

class EntryList final : public LeaderboardSink {
public:
    void Total(std::int64_t entries) override { total = entries; }
    void Add(const LeaderboardEntryView& e) override {
        entries.push_back(LeaderboardEntry{std::string(e.playerId),
                                           e.playerName ? std::optional<std::string>(*e.playerName) : std::nullopt,
                                           e.rank, e.score, e.updatedAt});
    }

    std::int64_t total = 0;
    std::vector<LeaderboardEntry> entries;
};

} // namespace server
