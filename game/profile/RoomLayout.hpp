#pragma once
// The home room's layout as the profile hub sees it: the hub reads it once at
// start-up, after the decoration counts, which then follow what stands in the
// room. The home sits above the profile, so the hub finds this face, which the
// room's layout takes on. It is a component because the hub finds it among
// the scenes' objects.

#include "engine/core/Component.hpp"
#include "engine/core/Task.hpp"

namespace game {

class RoomLayout : public engine::Component {
public:
    /// Reads the stored layout and rebuilds the room from it (never raises).
    virtual engine::Task<void> LoadDecorationsFromCloud() = 0;
};

} // namespace game
