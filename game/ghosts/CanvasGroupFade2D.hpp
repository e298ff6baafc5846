#pragma once
// A ghost's name tag: shown while the ghost is farther than `fadeDistance`
// from the frog (in the x-y plane), faded out within it. Each frame the alpha
// moves towards its target by a fixed share (fadeSpeed / 2 towards shown,
// fadeSpeed towards hidden, at most all the way), not by the frame time.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/CanvasGroup.hpp"

namespace game {

class CanvasGroupFade2D : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::CanvasGroup> canvasGroup;
    float fadeSpeed = 2.0f;
    float fadeDistance = 5.0f;
    /// The object tagged "Player", found on creation.
    engine::Ref<engine::GameObject> player;

    void Start() override;
    void Update() override;
};

} // namespace game
