#pragma once
// A one-time greeting: shown once per scene load, two seconds in, until the
// player dismisses it; then never again on this device for the same
// `target_number`. The number dismissed last is kept in the device
// preference "current_number"; a scene with a new number greets again.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Animator.hpp"

namespace game {

class GreetingsPopUpManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Plays the popup's leave animation ("GreetingsAway").
    engine::Ref<engine::Animator> animatorPopup;
    engine::Ref<engine::GameObject> popUp;
    /// This greeting's number, set in the scene.
    int target_number = 0;
    /// The greeting last dismissed on this device.
    int current_number = 0;

    /// The popup's button: takes the greeting away and remembers it was seen.
    void DisablePopup();

    bool HasActivatedBefore() const { return hasActivatedBefore_; }
    float Delay() const { return delay_; }

    void Awake() override;
    void Update() override;

private:
    float delay_ = 0.0f;
    bool hasActivatedBefore_ = false;
};

} // namespace game
