#pragma once
// Where a list read puts its entries, one at a time, straight from the
// period's ranks: the HTTP front writes each into its reply's text, so no
// entry is copied on the way. The sink is called with the period's lock held:
// it should only write down what it is given.

#include "server/time/TimeTypes.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

namespace server {

/// An entry as a list shows it; its texts last only for the call.
struct LeaderboardEntryView {
    std::string_view playerId;
    std::optional<std::string_view> playerName;
    std::int64_t rank = 0;
    double score = 0;
    TimePoint updatedAt{};
};

class LeaderboardSink {
public:
    virtual ~LeaderboardSink() = default;
    /// The period's count of entries, before the entries of a page (a range has none).
    virtual void Total(std::int64_t entries) = 0;
    virtual void Add(const LeaderboardEntryView& entry) = 0;
};

} // namespace server
