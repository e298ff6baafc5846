/*
 * Builds the sound and music menu in code and checks that its state, its labels, the stored keys
 * and the muted audio sources agree. Tests seed the store first and call Build() afterwards,
 * because the menu reads its keys as it is created. From then on a button press flips one switch
 * and carries the change to the label, the source and the file. Further tests leave out the audio
 * or the labels, or destroy the menu while a button lives on.
 */
#include "support/EngineFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/settings/PrefsFile.hpp"
#include "game/settings/SettingsMenuManager.hpp"

using engine::GameObject;
using engine::PlayerPrefs;
using game::AudioManager;
using game::SettingsMenuManager;

namespace {

// The settings menu with its two switches and labels, the sign-in buttons
// (both hidden as placed), and the process's sound player.
class SettingsMenuTest : public EngineFixture {
protected:
    // Called by the tests rather than from a constructor, so they can store keys beforehand.
    // Without audio there is no AudioManager at all; without labels the menu's two text fields
    // stay unassigned.
    void Build(bool withAudio = true, bool withLabels = true) {
        // The menu's fields are assigned after it is added to an active panel, yet its labels are
        // filled when Build() returns. Its start therefore has to wait until this scope ends.
        engine::ConstructionScope scope;
        if (withAudio) {
            auto* audio = GameObject::Create("AudioManager");
            // Only the music source is assigned to the manager. The effects source sits on the
            // manager's own object and follows the sound switch without being wired.
            effects = audio->AddComponent<engine::AudioSource>();
            music = GameObject::Create("Music")->AddComponent<engine::AudioSource>();
            audio->AddComponent<AudioManager>()->musicSource = music;
        }
        auto* panel = GameObject::Create("Settings");
        android = GameObject::Create("AndroidLogin", panel);
        apple = GameObject::Create("AppleLogin", panel);
        android->SetActive(false);
        apple->SetActive(false);
        soundButton = GameObject::Create("Sound", panel)->AddComponent<engine::Button>();
        musicButton = GameObject::Create("Music", panel)->AddComponent<engine::Button>();
        menu = panel->AddComponent<SettingsMenuManager>();
        menu->AndroidLoginButton = android;
        menu->AppleLoginButton = apple;
        menu->SoundToggleButton = soundButton;
        menu->MusicToggleButton = musicButton;
        if (withLabels) {
            soundText = soundButton->gameObject()->AddComponent<engine::Text>();
            musicText = musicButton->gameObject()->AddComponent<engine::Text>();
            menu->SoundToggleText = soundText;
            menu->MusicToggleText = musicText;
        }
    }

    settingstest::PrefsFile prefs;
    SettingsMenuManager* menu = nullptr;
    engine::AudioSource* effects = nullptr;
    engine::AudioSource* music = nullptr;
    GameObject* android = nullptr;
    GameObject* apple = nullptr;
    engine::Button* soundButton = nullptr;
    engine::Button* musicButton = nullptr;
    engine::Text* soundText = nullptr;
    engine::Text* musicText = nullptr;
};

TEST_F(SettingsMenuTest, FirstLaunchHasSoundAndMusicOn) {
    Build();
    EXPECT_TRUE(menu->isSoundOn());
    EXPECT_TRUE(menu->isMusicOn());
    EXPECT_EQ(soundText->text, "SOUND: \nON");
    EXPECT_EQ(musicText->text, "MUSIC: \nON");
    EXPECT_FALSE(effects->mute);
    EXPECT_FALSE(music->mute);
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn")) << "reading the defaults writes nothing";
}

TEST_F(SettingsMenuTest, StoredStateIsAppliedOnCreationAndOnlyOneMeansOn) {
    // Any nonzero number might be taken for true; 2 shows that the key is compared with 1.
    PlayerPrefs::SetInt("SoundOn", 2);
    PlayerPrefs::SetInt("MusicOn", 0);
    Build();
    EXPECT_FALSE(menu->isSoundOn());
    EXPECT_EQ(soundText->text, "SOUND: \nOFF");
    EXPECT_EQ(musicText->text, "MUSIC: \nOFF");
    EXPECT_TRUE(effects->mute);
    EXPECT_TRUE(music->mute);
}

TEST_F(SettingsMenuTest, ShowsTheAndroidSignInButtonOnly) {
    Build();
    // Both buttons were placed hidden, so the visible one was switched on by the menu.
    EXPECT_TRUE(android->activeSelf());
    EXPECT_FALSE(apple->activeSelf());
}

TEST_F(SettingsMenuTest, SwitchesFlipTheirLabelKeyAndSourceAndFlushTheStore) {
    Build();
    soundButton->Press();
    EXPECT_EQ(soundText->text, "SOUND: \nOFF");
    // Comparing the optional itself makes a missing key a plain test failure, with nothing
    // dereferenced.
    EXPECT_EQ(prefs.OnDisk("SoundOn"), nlohmann::json(0));
    EXPECT_TRUE(effects->mute);
    EXPECT_FALSE(music->mute) << "one switch, one source";
    EXPECT_EQ(musicText->text, "MUSIC: \nON");

    musicButton->Press();
    EXPECT_EQ(musicText->text, "MUSIC: \nOFF");
    EXPECT_EQ(prefs.OnDisk("MusicOn"), nlohmann::json(0));
    EXPECT_TRUE(music->mute);

    // The second press has to bring back every part, including a stored 1 in place of the 0,
    // rather than removing the key.
    soundButton->Press();
    musicButton->Press();
    EXPECT_EQ(soundText->text, "SOUND: \nON");
    EXPECT_EQ(musicText->text, "MUSIC: \nON");
    EXPECT_EQ(prefs.OnDisk("SoundOn"), nlohmann::json(1));
    EXPECT_EQ(prefs.OnDisk("MusicOn"), nlohmann::json(1));
    EXPECT_FALSE(effects->mute);
    EXPECT_FALSE(music->mute);
}

TEST_F(SettingsMenuTest, SwitchesWorkWithoutSoundPlayerOrLabels) {
    Build(/*withAudio=*/false, /*withLabels=*/false);
    // Labels and sources are optional outputs: the state still flips and the key is still written
    // when there is nothing to show or mute.
    soundButton->Press();
    musicButton->Press();
    EXPECT_FALSE(menu->isSoundOn());
    EXPECT_FALSE(menu->isMusicOn());
    EXPECT_EQ(prefs.OnDisk("SoundOn"), nlohmann::json(0));
    EXPECT_EQ(prefs.OnDisk("MusicOn"), nlohmann::json(0));
}

TEST_F(SettingsMenuTest, AButtonThatOutlivesTheMenuNoLongerCallsIt) {
    Build();
    // Moved out of the panel first, since destroying the panel would take its children with it.
    soundButton->gameObject()->SetParent(nullptr);
    engine::Destroy(menu->gameObject());
    // Destruction is carried out by the time a frame has run, so the press below meets a menu that
    // is gone.
    Frames(1);
    soundButton->Press();
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
    // The listener was removed, not just left behind to do nothing.
    EXPECT_EQ(soundButton->onClick.listenerCount(), 0);
}

} // namespace
