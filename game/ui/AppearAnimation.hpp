#pragma once
// Slides its object in from beside its end place each time it is shown.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class AppearAnimation : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> end_position;
    float offset = 0.0f;
    float vertOffset = 0.0f;

    void OnEnable() override;
};

} // namespace game
