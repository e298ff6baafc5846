#pragma once
// The boards as the profile hub sees them: at start-up the hub shows how many
// days the player stood in a map's top three. The boards sit above the
// profile, so the hub finds this face, which the leaderboard manager takes on.
// It is a component because the hub finds it among the scenes' objects.

#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"

namespace game {

class Top3Days : public engine::Component {
public:
    /// The count of days in "Top3Days", after adding today's UTC date when
    /// the player stands in the top three of the map's board. After a failed
    /// read of the list nothing is written and 0 is returned.
    virtual engine::Task<int> GetDaysInTop3Async() = 0;
};

} // namespace game
