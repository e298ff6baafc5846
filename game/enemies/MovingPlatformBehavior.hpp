#pragma once
// Carries the frog: when the frog enters the platform's trigger zone it
// becomes a child of the platform, so it rides along however the platform is
// moved (a path, a bob); when it leaves the zone it goes back to the top of
// the scene. Both keep the frog's world position, rotation and scale.
//
// A carried frog is part of the platform's tree: destroying the platform's
// segment would destroy the frog with it. Whoever destroys a segment, or moves
// the frog away (death chamber, revive point), detaches it first.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

namespace game {

class MovingPlatformBehavior : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

} // namespace game
