/*
 * Holds one string, cleans whatever is put into it and mirrors it to the text and placeholder
 * components. Typing and Backspace build a whole new string and pass it to SetText, so the filter,
 * the change test and the event sit in one place. Focus is asked of the UISystem and recorded by
 * OnFocusChanged; keys have no effect until then.
 */
#include "engine/ui/InputField.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/ui/UIEventCodec.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/ui/Utf8.hpp"

namespace engine {

std::string InputField::Limited(std::string_view text) const {
    // One line of printable characters.
    std::string clean;
    // Decode moves i past the character it read, so the loop has no step of its own.
    for (size_t i = 0; i < text.size();) {
        char32_t cp = Utf8::Decode(text, i);
        if (cp < 0x20 || cp == 0x7F) continue;
        Utf8::Append(clean, cp);
    }
    // Cut after the filter, so dropped characters use up none of the limit: with a limit of 3,
    // "a\nbcd" becomes "abc".
    if (characterLimit > 0) clean = std::string(Utf8::Prefix(clean, static_cast<size_t>(characterLimit)));
    return clean;
}

void InputField::SetTextWithoutNotify(std::string_view text) {
    text_ = Limited(text);
    Refresh();
}

void InputField::SetText(std::string_view text) {
    std::string next = Limited(text);
    // Compared after limiting: typing into a full field gives the same text, and no event is sent.
    if (next == text_) return;
    text_ = std::move(next);
    Refresh();
    onValueChanged.Invoke(text_);
}

void InputField::ActivateInputField() {
    if (!IsInteractable() || !isActiveAndEnabled()) return;
    if (UISystem* ui = UISystem::Find()) ui->SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    if (UISystem* ui = UISystem::Find(); ui && ui->focusedField() == this) ui->SetFocus(nullptr);
    else OnFocusChanged(false);
}

void InputField::Type(std::string_view utf8) {
    if (!focused_) return;
    SetText(text_ + std::string(utf8));
}

void InputField::Backspace() {
    if (!focused_ || text_.empty()) return;
    SetText(Utf8::DropLast(text_));
}

void InputField::OnFocusChanged(bool focused) {
    // A repeated notice is ignored, so onEndEdit runs once per edit.
    if (focused_ == focused) return;
    focused_ = focused;
    if (!focused) onEndEdit.Invoke(text_);
}

void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    ActivateInputField();
}

void InputField::Awake() {
    Selectable::Awake();
    text_ = Limited(text_);
    Refresh();
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    Refresh();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    DeactivateInputField();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) {
        t->richText = false;
        t->text = text_;
    }
    if (Graphic* p = placeholder.Get(); p && p->enabled() != text_.empty()) p->SetEnabled(text_.empty());
}

} // namespace engine

DAYLILY_COMPONENT(engine::InputField) {
    d.Base<engine::Selectable>();
    d.Field("textComponent", &engine::InputField::textComponent);
    d.Field("placeholder", &engine::InputField::placeholder);
    d.Field("characterLimit", &engine::InputField::characterLimit);
    d.Field("text", &engine::InputField::text_);
    d.Field("onValueChanged", &engine::InputField::onValueChanged);
    d.Field("onEndEdit", &engine::InputField::onEndEdit);
}
