/*
 * Keeps open popups on a stack and draws the last one into a single shared panel, label and
 * button. ShowPopup pushes and draws; the button's listener calls CloseTop, which pops, redraws
 * what lies below and then runs the closed popup's callback. The loading overlay methods are
 * separate and never touch the stack.
 */
#include "game/ui/UIManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"

#include <utility>

namespace game {

void UIManager::Awake() {
    if (instance_ && instance_.Get() != this) {
        engine::Destroy(gameObject());
        return;
    }
    instance_ = this;
}

void UIManager::OnDestroy() {
    // A rejected copy also gets here, and must leave the real instance registered.
    if (instance_.Get() == this) instance_.Reset();
}

void UIManager::ShowPopup(const std::string& message, std::function<void()> onClose) {
    // Checked before the push, so ShowTop, which uses all three without testing them, can rely on
    // them.
    if (!popupPanel || !popupMessage || !popupCloseButton) {
        engine::Log::Error("Popup UI elements are not assigned in UIManager.");
        return;
    }
    stack_.push_back({message, std::move(onClose)});
    ShowTop();
}

void UIManager::ShowTop() {
    popupMessage->text = stack_.back().message;
    popupPanel->SetActive(true);
    // One listener of ours at a time; it closes whichever popup is on top.
    engine::Button& close = *popupCloseButton;
    close.onClick.RemoveAllListeners();
    // A press that comes after this manager is gone finds an empty Ref and does nothing.
    engine::Ref<UIManager> self = this;
    close.onClick.AddListener([self] {
        if (self) self->CloseTop();
    });
}

void UIManager::CloseTop() {
    // The listener stays on the button after the last popup closes, so a press can arrive with
    // nothing open.
    if (stack_.empty()) {
        if (popupPanel) popupPanel->SetActive(false);
        return;
    }
    // Moved out before the pop destroys the entry. The callback runs last, from this local copy,
    // because it may push a new popup and change the stack.
    OpenPopup closed = std::move(stack_.back());
    stack_.pop_back();
    // The popup below shows again before the closed one's action runs, so an
    // action that opens a new popup puts it on top of that one.
    if (!stack_.empty() && popupPanel && popupMessage && popupCloseButton) {
        ShowTop();
    } else {
        // If a popup reference has gone, the remaining entries cannot be drawn and are dropped.
        stack_.clear();
        if (popupPanel) popupPanel->SetActive(false);
    }
    if (closed.onClose) closed.onClose();
}

void UIManager::ShowError(const std::string& errorMessage, std::function<void()> onClose) {
    ShowPopup("Error: " + errorMessage, std::move(onClose));
}

void UIManager::ShowLoadingScreen(const std::string& message) {
    if (!loadingScreen) return;
    if (loadingText) loadingText->text = message;
    loadingScreen->SetActive(true);
}

void UIManager::HideLoadingScreen() {
    if (!loadingScreen) return;
    loadingScreen->SetActive(false);
}

bool UIManager::IsPopupOpen() const { return popupPanel && popupPanel->activeInHierarchy(); }

std::string UIManager::CurrentMessage() const { return popupMessage ? popupMessage->text : std::string(); }

std::optional<PopupReportValues> UIManager::ReadReportValues() {
    UIManager* ui = Instance();
    // The stack decides whether there is a popup; the values themselves are read from the panel
    // and label.
    if (!ui || ui->stack_.empty()) return std::nullopt;
    return PopupReportValues{ui->IsPopupOpen(), ui->CurrentMessage()};
}

void UIManager::ClosePopup() {
    // Going through the button also runs the click actions set in the scene.
    if (popupCloseButton) popupCloseButton->Press();
}

} // namespace game

DAYLILY_COMPONENT(game::UIManager) {
    d.Field("loadingScreen", &game::UIManager::loadingScreen);
    d.Field("loadingText", &game::UIManager::loadingText);
    d.Field("popupPanel", &game::UIManager::popupPanel);
    d.Field("popupMessage", &game::UIManager::popupMessage);
    d.Field("popupCloseButton", &game::UIManager::popupCloseButton);
    d.Action("ShowLoadingScreen", &game::UIManager::ShowLoadingScreen);
    d.Action("HideLoadingScreen", &game::UIManager::HideLoadingScreen);
}
