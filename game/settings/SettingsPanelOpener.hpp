#pragma once
// Opens the settings panel from the menu's settings button: stops a slide-out
// still running, puts the panel back where it was placed (closing slides it
// off to the left and leaves it there) and switches it on.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class SettingsPanelOpener : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<engine::GameObject> settingsPanel;

    /// The settings button's action.
    void OpenSettings();

    void Awake() override;

private:
    engine::Vec3 homePosition_;
};

} // namespace game
