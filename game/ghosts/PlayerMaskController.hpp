#pragma once
// Keeps the area around the frog see-through on a ghost: each frame it gives
// this object's renderer (its own copy of the ghost material) the frog's
// position, the mask radius from the device setting "maskRadiusPlayer" (0.5
// when unset, 0 for off) and the mask colour.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class PlayerMaskController : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kRadiusSetting = "maskRadiusPlayer";
    static constexpr float kDefaultRadius = 0.5f;

    /// The object tagged "Player", found on creation.
    engine::Ref<engine::GameObject> player;
    float maskRadius = kDefaultRadius;
    engine::Color maskColor{0.0f, 0.0f, 0.0f, 0.5f};

    void Start() override;
    void Update() override;
};

} // namespace game
