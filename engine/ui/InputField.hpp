#pragma once
// A one-line text entry. A press on it gives it the focus (UISystem); typed
// text, fed by the window, is added at the end, Backspace removes the last
// character, Return or a press elsewhere ends the edit. Line feeds and other
// control characters are not taken; characterLimit (0: none) counts
// characters, not bytes. The text is shown through `textComponent` as plain
// text (markup shows as typed) and `placeholder` shows while it is empty.
//
// onValueChanged runs on every change by typing or SetText; onEndEdit when
// the edit ends, with the final text.

#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UIEvent.hpp"

#include <string>
#include <string_view>

namespace engine {

class InputField : public Selectable {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    int characterLimit = 0;

    UIEvent<std::string> onValueChanged;
    UIEvent<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit); onValueChanged when it changed.
    void SetText(std::string_view text);
    void SetTextWithoutNotify(std::string_view text);

    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    // From UISystem.
    void Type(std::string_view utf8);
    void Backspace();
    void OnFocusChanged(bool focused);

    void OnPointerDown(PointerEventData& eventData) override;
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    DAYLILY_CONTENT_ACCESS
    std::string Limited(std::string_view text) const;
    void Refresh();

    std::string text_;
    bool focused_ = false;
};

} // namespace engine
