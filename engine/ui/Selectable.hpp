#pragma once
// Base of the UI controls (Button, Slider, InputField): whether the control
// reacts, and a colour tint of its target graphic by state (normal, pressed,
// disabled). A control is interactable when its own flag is set and every
// canvas group above it allows interaction.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace engine {

class RectTransform;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    bool interactable = true;
    /// The graphic tinted by state; the Graphic on the same object when unset.
    Ref<Graphic> targetGraphic;
    Color normalColor = Color::White();
    Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

    RectTransform* rectTransform() const;
    /// The flag and the canvas groups above allow interaction.
    bool IsInteractable() const;
    bool isPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;

    void Awake() override;
    void LateUpdate() override { ApplyTint(); }
    void OnDisable() override;

protected:
    void ApplyTint();

private:
    bool pressed_ = false;
};

} // namespace engine
