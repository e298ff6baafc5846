#pragma once
// The settings menu's sound and music switches. Each is stored in the device
// preference store ("SoundOn", "MusicOn": 1 is on, anything else off; on when
// absent), written and flushed at every flip, applied to the sound player at
// once and shown on the switch's label with the state on a second line.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

namespace game {

class SettingsMenuManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* SoundPrefKey = "SoundOn";
    static constexpr const char* MusicPrefKey = "MusicOn";

    /// The menu's sign-in buttons: the Android one is shown when the menu is
    /// created; the Apple one is left as the scene sets it.
    engine::Ref<engine::GameObject> AndroidLoginButton;
    engine::Ref<engine::GameObject> AppleLoginButton;
    engine::Ref<engine::Button> SoundToggleButton;
    engine::Ref<engine::Button> MusicToggleButton;
    engine::Ref<engine::Text> SoundToggleText;
    engine::Ref<engine::Text> MusicToggleText;

    void ToggleSound();
    void ToggleMusic();

    bool isSoundOn() const { return isSoundOn_; }
    bool isMusicOn() const { return isMusicOn_; }

    void Awake() override;
    void OnDestroy() override;

private:
    void ShowLabels();

    bool isSoundOn_ = true;
    bool isMusicOn_ = true;
    engine::ListenerId soundListener_ = 0;
    engine::ListenerId musicListener_ = 0;
};

} // namespace game
