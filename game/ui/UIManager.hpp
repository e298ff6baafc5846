#pragma once
// The scene's popup service: one message at a time with the action to run when
// the player closes it. It keeps only the popup's state; the popup's look is
// drawn from this state by the interface that shows it.

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <functional>
#include <string>

namespace game {

class UIManager : public engine::Component {
public:
    /// The scene's UIManager (the latest created); null when there is none.
    static UIManager* Instance() { return instance_.Get(); }

    /// Shows `message`; `onClose` (may be empty) runs when the popup is closed.
    /// A popup that is already open is replaced, and its action dropped.
    void ShowPopup(const std::string& message, std::function<void()> onClose);
    /// A popup reading "Error: " followed by `errorMessage`.
    void ShowError(const std::string& errorMessage, std::function<void()> onClose);
    /// Closes the open popup and runs its action (once); nothing when none is open.
    void ClosePopup();

    bool IsPopupOpen() const { return popupOpen_; }
    const std::string& CurrentMessage() const { return message_; }

    void Awake() override;
    void OnDestroy() override;
    std::string TypeName() const override { return "UIManager"; }

private:
    static inline engine::Ref<UIManager> instance_;

    bool popupOpen_ = false;
    std::string message_;
    std::function<void()> onClose_;
};

} // namespace game
