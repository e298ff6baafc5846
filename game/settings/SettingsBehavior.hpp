#pragma once
// The settings panel's two sliders: the launch's drag distance (positions 0
// to 6) and the radius of the see-through mask around the frog in the ghosts
// (positions 0 to 4, 0 is off). Each position stands for a value of a fixed
// table; the value is stored in the device preference store
// ("maxDragDistancePlayer", "maskRadiusPlayer") and flushed at every move, and
// the label shows the position, not the value.
//
// The panel reads the store when it first becomes active, puts each slider on
// the stored value's position (a value not in the table gives the default
// position) and writes the table's values back.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/TweenHandle.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/PlayerMovement.hpp"

#include <array>
#include <memory>

namespace game {

class SettingsBehavior : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kDragDistanceKey = "maxDragDistancePlayer";
    static constexpr const char* kMaskRadiusKey = "maskRadiusPlayer";
    /// Drag distance of each slider position.
    static constexpr std::array<float, 7> kDragDistances{0.75f, 1.0f, 1.5f, 1.75f, 2.0f, 2.5f, 2.75f};
    /// Mask radius of each slider position (0: no mask).
    static constexpr std::array<float, 5> kMaskRadii{0.0f, 0.5f, 0.75f, 1.25f, 2.0f};

    /// Drag-distance slider.
    engine::Ref<engine::Slider> slider;
    /// Mask-radius slider.
    engine::Ref<engine::Slider> hightlightRadius;
    /// The frog, whose drag distance changes at once.
    engine::Ref<PlayerMovement> playermovement;
    engine::Ref<engine::Text> dragSensValueTxt;
    engine::Ref<engine::Text> highRadiusValueTxt;
    engine::Ref<engine::Button> exitbutton;
    /// The ghosts' mask material (its "_MaskRadius" follows the slider).
    std::shared_ptr<engine::Material> ghostMaterial;

    /// Slides the panel out to the left (local x -800 in 0.25 s, easing in) and
    /// switches it off at the end; the exit button hides at once.
    void TurnSettingsOff(engine::GameObject* settingspanel);

    /// The handlers the sliders call with their new position.
    void OnDragDistanceChanged(float position);
    void OnMaskRadiusChanged(float position);

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    DAYLILY_CONTENT_ACCESS
    // The exit button's action in content: turns off the panel this component is on.
    void TurnSettingsOffSelf() { TurnSettingsOff(gameObject()); }

    engine::ListenerId dragListener_ = 0;
    engine::ListenerId maskListener_ = 0;
    engine::TweenHandle slideOut_;
};

} // namespace game
