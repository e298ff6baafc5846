#include "game/ui/UIManager.hpp"

#include <utility>

namespace game {

void UIManager::Awake() { instance_ = this; }

void UIManager::OnDestroy() {
    if (instance_ == this) instance_.Reset();
}

void UIManager::ShowPopup(const std::string& message, std::function<void()> onClose) {
    popupOpen_ = true;
    message_ = message;
    onClose_ = std::move(onClose);
}

void UIManager::ShowError(const std::string& errorMessage, std::function<void()> onClose) {
    ShowPopup("Error: " + errorMessage, std::move(onClose));
}

void UIManager::ClosePopup() {
    if (!popupOpen_) return;
    popupOpen_ = false;
    message_.clear();
    // Taken out first: the action may open the next popup.
    auto action = std::exchange(onClose_, nullptr);
    if (action) action();
}

} // namespace game
