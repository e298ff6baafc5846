#pragma once
// The ghost recorder on the frog, as the frog sees it: the run's start turns
// it on, once per scene, and with it the ghosts of the day start to race. The
// ghosts sit above the frog, so the frog's reference is to this face, which
// the recorder takes on. It is a component because the scene binds the
// reference.

#include "engine/core/Component.hpp"

namespace game {

class GhostRecorder : public engine::Component {
public:
    /// Turns recording on and starts the ghosts; nothing when recording is on already.
    virtual void StartWithTheRun() = 0;
};

} // namespace game
