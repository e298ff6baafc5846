/*
 * A pointer click is marked as used even when the button is disabled for interaction, then goes
 * through the same guarded Press that code can call directly.
 */
#include "engine/ui/Button.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/ui/UIEventCodec.hpp"

namespace engine {

void Button::Press() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    eventData.used = true;
    Press();
}

} // namespace engine

DAYLILY_COMPONENT(engine::Button) {
    d.Base<engine::Selectable>();
    d.Field("onClick", &engine::Button::onClick);
    d.Action("Press", &engine::Button::Press);
}
