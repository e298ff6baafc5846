/*
 * Keeps two on/off switches in step across four places: the member flags, the device preferences,
 * the audio manager and the labels. Awake fills the flags from the preferences, pushes them to the
 * audio manager and labels, and then attaches the button listeners; each click flips one flag and
 * passes it on the same way. The flags are the source for the rest, so they change first.
 */
#include "game/settings/SettingsMenuManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/audio/AudioManager.hpp"

namespace game {

using engine::PlayerPrefs;

void SettingsMenuManager::Awake() {
    if (AndroidLoginButton) AndroidLoginButton->SetActive(true);

    // The default 1 makes a fresh device start with sound on; a stored 0 compares unequal to 1 and
    // gives off.
    isSoundOn_ = PlayerPrefs::GetInt(SoundPrefKey, 1) == 1;
    isMusicOn_ = PlayerPrefs::GetInt(MusicPrefKey, 1) == 1;
    // Without an audio manager the flags and labels are still set, and only the playback settings
    // are left alone.
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SetSoundEnabled(isSoundOn_);
        audio->SetMusicEnabled(isMusicOn_);
    }
    ShowLabels();

    if (engine::Button* button = SoundToggleButton.Get())
        soundListener_ = button->onClick.AddListener([this] { ToggleSound(); });
    if (engine::Button* button = MusicToggleButton.Get())
        musicListener_ = button->onClick.AddListener([this] { ToggleMusic(); });
}

void SettingsMenuManager::OnDestroy() {
    // The buttons may outlive the menu for the rest of the frame.
    if (engine::Button* button = SoundToggleButton.Get()) button->onClick.RemoveListener(soundListener_);
    if (engine::Button* button = MusicToggleButton.Get()) button->onClick.RemoveListener(musicListener_);
}

// With sound on, a click stores 0, disables the sound and shows OFF. The save comes before the
// audio call, so the choice is kept even when there is no audio manager.
void SettingsMenuManager::ToggleSound() {
    isSoundOn_ = !isSoundOn_;
    PlayerPrefs::SetInt(SoundPrefKey, isSoundOn_ ? 1 : 0);
    PlayerPrefs::Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetSoundEnabled(isSoundOn_);
    ShowLabels();
}

void SettingsMenuManager::ToggleMusic() {
    isMusicOn_ = !isMusicOn_;
    PlayerPrefs::SetInt(MusicPrefKey, isMusicOn_ ? 1 : 0);
    PlayerPrefs::Save();
    if (AudioManager* audio = AudioManager::Instance()) audio->SetMusicEnabled(isMusicOn_);
    ShowLabels();
}

// Rewrites both labels whichever switch changed, which lets Awake and both toggles share it; an
// unbound label is skipped.
void SettingsMenuManager::ShowLabels() {
    if (engine::Text* label = SoundToggleText.Get()) label->text = isSoundOn_ ? "SOUND: \nON" : "SOUND: \nOFF";
    if (engine::Text* label = MusicToggleText.Get()) label->text = isMusicOn_ ? "MUSIC: \nON" : "MUSIC: \nOFF";
}

} // namespace game

DAYLILY_COMPONENT(game::SettingsMenuManager) {
    d.Field("AndroidLoginButton", &game::SettingsMenuManager::AndroidLoginButton);
    d.Field("AppleLoginButton", &game::SettingsMenuManager::AppleLoginButton);
    d.Field("SoundToggleButton", &game::SettingsMenuManager::SoundToggleButton);
    d.Field("MusicToggleButton", &game::SettingsMenuManager::MusicToggleButton);
    d.Field("SoundToggleText", &game::SettingsMenuManager::SoundToggleText);
    d.Field("MusicToggleText", &game::SettingsMenuManager::MusicToggleText);
}
