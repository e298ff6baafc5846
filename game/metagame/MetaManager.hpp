#pragma once
// The frog's home screen. For now: the home door, which shuts behind the frog
// when a run starts.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <memory>

namespace game {

class MetaManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The home door.
    engine::Ref<engine::SpriteRenderer> player_home_door;
    /// The door's two looks.
    std::shared_ptr<const engine::Sprite> open_door;
    std::shared_ptr<const engine::Sprite> closed_door;

    /// Shows the closed door.
    void ShutTheDoor();
};

} // namespace game
