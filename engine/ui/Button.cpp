#include "engine/ui/Button.hpp"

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
