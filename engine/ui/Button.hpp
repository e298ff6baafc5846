#pragma once
// A button: a click on it (press and release over it, no drag between) runs
// onClick while it is interactable. Code adds and removes click actions:
//
//   ListenerId id = button->onClick.AddListener([this] { ShowStore(); });
//   button->onClick.RemoveListener(id);
//   button->onClick.RemoveAllListeners();  // code's listeners; content's "onClick" actions stay
//
// A button that is not interactable still takes the click (nothing behind it
// gets it) and does nothing.

#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    UIEvent<> onClick;

    /// Clicks the button from code (same rules as a pointer click).
    void Press();

    void OnPointerClick(PointerEventData& eventData) override;
};

} // namespace engine
