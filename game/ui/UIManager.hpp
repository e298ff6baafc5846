#pragma once
// The scene's message popup, through which every failure the player must see
// is reported, plus a simple text overlay of its own for scene buttons.
//
// The popup is made of three scene objects given as references: the panel,
// shown and hidden as a whole; its message label; and its one close button.
// Popups stack: showing one while another is open puts it on top; the close
// button closes the top one only, the one below comes back, and then the
// closed popup's own action runs. So no popup's close action (a reload that
// retries start-up) is ever lost under a later message. Click actions set on
// the button in the scene stay; only the actions code added are replaced.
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
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The popup on top, as the run report shows it.
struct PopupReportValues {
    bool visible = false; // its panel is shown in the scene
    std::string message;  // the text as shown
};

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

    /// Shows `message` on top of any open popup; when the player presses
    /// close, this popup goes (the one below, if any, shows again) and then
    /// `onClose` (may be empty) runs. With any of the three popup references
    /// missing, logs an error and shows nothing.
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
    /// Popups waiting to be closed, the one shown included.
    size_t OpenPopupCount() const { return stack_.size(); }
    /// The scene's popup on top; nothing when no popup is open (or no manager).
    static std::optional<PopupReportValues> ReadReportValues();
    /// Presses the close button, as the player does.
    void ClosePopup();

    void Awake() override;
    void OnDestroy() override;

private:
    struct OpenPopup {
        std::string message;
        std::function<void()> onClose;
    };

    void ShowTop();
    void CloseTop();

    std::vector<OpenPopup> stack_; // the last is shown
    static inline engine::Ref<UIManager> instance_;
};

} // namespace game
