#pragma once
// The state of the current run and the menu objects around it. For now: the
// objects the frog's death brings back on screen.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace game {

class SessionHandler : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The coin purse of the menu interface (shown again at death).
    engine::Ref<engine::GameObject> purse;
    /// The death screen.
    engine::Ref<engine::GameObject> gameoverscreen;

};

} // namespace game
