/*
 * Combines a pressed flag, set by pointer events, with the interactable state into one tint on the
 * target graphic. The tint is worked out again in each LateUpdate, so a changed colour, flag or
 * canvas group shows without any notification.
 */
#include "engine/ui/Selectable.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/GroupState.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

RectTransform* Selectable::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

bool Selectable::IsInteractable() const { return interactable && GroupState::Of(*gameObject()).interactable; }

void Selectable::OnPointerDown(PointerEventData&) {
    if (IsInteractable()) pressed_ = true;
}

// Clears the flag without asking IsInteractable, so a control switched off during a press does not
// stay pressed.
void Selectable::OnPointerUp(PointerEventData&) { pressed_ = false; }

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
    ApplyTint();
}

void Selectable::OnDisable() {
    pressed_ = false;
    // Otherwise the graphic would keep the pressed or disabled colour.
    if (Graphic* g = targetGraphic.Get()) g->SetTint(Color::White());
}

void Selectable::ApplyTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // Disabled takes precedence over pressed.
    g->SetTint(!IsInteractable() ? disabledColor : pressed_ ? pressedColor : normalColor);
}

} // namespace engine

DAYLILY_COMPONENT(engine::Selectable) {
    d.Field("interactable", &engine::Selectable::interactable);
    d.Field("targetGraphic", &engine::Selectable::targetGraphic);
    d.Field("normalColor", &engine::Selectable::normalColor);
    d.Field("pressedColor", &engine::Selectable::pressedColor);
    d.Field("disabledColor", &engine::Selectable::disabledColor);
}
