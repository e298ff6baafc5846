#pragma once
// The scene's message popup, through which every failure the player must see
// is reported, plus a simple text overlay of its own for scene buttons.
//
// The popup is made of three scene objects given as references: the panel,
// shown and hidden as a whole; its message label; and its one close button.
// Showing a popup replaces the one that is open: the close button then runs
// only the latest close action. Click actions set on the button in the scene
// stay; only the actions this manager (or other code) added are replaced.
//
// One per scene: the first created is the instance, a later copy removes its
// own object; the scene's reload destroys it and the new scene's copy takes
// over.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <string>

namespace game {

class UIManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The scene's UIManager; null when there is none.
    static UIManager* Instance() { return instance_.Get(); }

    // Set in the scene.
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::Text> loadingText;
    engine::Ref<engine::GameObject> popupPanel;
    engine::Ref<engine::Text> popupMessage;
    engine::Ref<engine::Button> popupCloseButton;

    /// Shows `message`; when the player presses close, the popup hides and
    /// then `onClose` (may be empty) runs. With any of the three popup
    /// references missing, logs an error and shows nothing.
    void ShowPopup(const std::string& message, std::function<void()> onClose = {});
    /// The same popup reading "Error: " followed by `errorMessage`.
    void ShowError(const std::string& errorMessage, std::function<void()> onClose = {});

    /// This manager's own overlay (scene buttons may use it; the game's
    /// loading overlay is LoadingScreenManager's). Nothing without `loadingScreen`.
    void ShowLoadingScreen(const std::string& message);
    void HideLoadingScreen();

    // Views of the popup's scene state, for tools and tests.
    /// The popup panel is shown.
    bool IsPopupOpen() const;
    /// The text of the popup's label (empty without a label).
    std::string CurrentMessage() const;
    /// Presses the close button, as the player does.
    void ClosePopup();

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<UIManager> instance_;
};

} // namespace game
