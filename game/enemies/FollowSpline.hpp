#pragma once
// Moves its own object along a path, `speed` path fractions per second (one
// pass takes 1 / speed seconds whatever the path's length), turned along the
// path. The place on the path is `progress` + `offset`: with `loop` both wrap,
// so the object goes round for ever; without, the object stops where that sum
// reaches 1. Starts from `offset` each time it is enabled, so a follower that
// is disabled in a template waits until something enables it.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/scene/SplinePath.hpp"

namespace game {

class FollowSpline : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::SplinePath> spline;
    /// Path fraction per second.
    float speed = 1.0f;
    bool loop = true;
    /// Path fraction added to the progress.
    float offset = 0.0f;

    float Progress() const { return progress; }

    void OnEnable() override;
    void Update() override;

private:
    float progress = 0.0f;
};

} // namespace game
