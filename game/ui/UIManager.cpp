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
    if (instance_.Get() == this) instance_.Reset();
}

void UIManager::ShowPopup(const std::string& message, std::function<void()> onClose) {
    if (!popupPanel || !popupMessage || !popupCloseButton) {
        engine::Log::Error("Popup UI elements are not assigned in UIManager.");
        return;
    }
    popupMessage->text = message;
    popupPanel->SetActive(true);

    // Only the latest popup's action may run: an earlier popup's is dropped.
    engine::Button& close = *popupCloseButton;
    close.onClick.RemoveAllListeners();
    engine::Ref<engine::GameObject> panel = popupPanel;
    close.onClick.AddListener([panel, onClose = std::move(onClose)] {
        if (panel) panel->SetActive(false);
        if (onClose) onClose();
    });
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

void UIManager::ClosePopup() {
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
