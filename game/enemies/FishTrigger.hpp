#pragma once
// The zone that sets a fish off: once the frog has entered it, the fish's leap
// (its FollowSpline) is enabled after `bufferAmount` frames, once. A fish the
// frog has already hit is sinking and is not started.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "game/enemies/FishBehavior.hpp"

namespace game {

class FishTrigger : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<FishBehavior> fish;
    /// Frames between the frog's entry and the leap.
    float bufferAmount = 0.0f;

    bool IsTriggerActive() const { return isTriggerActive; }
    bool IsDone() const { return isDone; }
    float Buffer() const { return buffer; }

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    float buffer = 0.0f;
    bool isTriggerActive = false;
    bool isDone = false;
};

} // namespace game
