/*
 * Runs the audio manager in a real engine with a small scene and checks its lifetime across
 * reloads, its layered effects and its mute switches. The fixture registers a scene builder that
 * runs again on every load, so a reload makes a second manager for the kept one to outlive. The
 * builder reads the fixture's fields when it runs, so a test changes them before loading. After
 * that the tests reach the manager through its static instance.
 */
#include "support/EngineFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Find.hpp"
#include "game/audio/AudioManager.hpp"

#include <memory>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using game::AudioManager;

namespace {

// The scene's sound objects: the effect player with its source, and a music
// object whose source the manager mutes.
class AudioManagerTest : public EngineFixture {
protected:
    AudioManagerTest() {
        engine->AddSystem(std::make_unique<engine::AudioSystem>());
        engine->RegisterScene("Main", [this](engine::Scene&) {
            engine::ConstructionScope scope;
            auto* music = GameObject::Create("Music")->AddComponent<AudioSource>();
            auto* root = GameObject::Create("AudioManager");
            auto* effects = root->AddComponent<AudioSource>();
            effects->playOnAwake = true; // a copy's source must still never sound
            effects->SetClip(std::make_shared<AudioClip>("hum", 5.0));
            auto* manager = root->AddComponent<AudioManager>();
            // Without this assignment the music object and its source still exist in the scene, so
            // a test can check that a source the manager was not given stays untouched.
            if (withMusic) manager->musicSource = music;
        });
    }

    void Load() { engine->LoadScene("Main"); }
    AudioSource* Effects() const { return AudioManager::Instance()->effectSource(); }

    std::shared_ptr<AudioClip> coin = std::make_shared<AudioClip>("coin", 0.3);
    bool withMusic = true;
};

TEST_F(AudioManagerTest, FirstManagerLivesForTheProcessAndCopiesRemoveThemselves) {
    Load();
    AudioManager* first = AudioManager::Instance();
    ASSERT_NE(first, nullptr);
    Frames(1);
    engine->ReloadScene();
    EXPECT_EQ(AudioManager::Instance(), first);
    Frames(1);
    EXPECT_EQ(AudioManager::Instance(), first);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>(true).size(), 1u);
    // A null result covers both objects: the copy is gone, and the kept manager is no longer a
    // root of the reloaded scene.
    EXPECT_EQ(engine->ActiveScene().FindRoot("AudioManager"), nullptr);

    // Only the kept manager's source was ever heard.
    auto* audio = engine->GetSystem<engine::AudioSystem>();
    // Voices are matched by clip name because each scene build makes a new "hum" clip, so
    // comparing pointers would miss the copy's.
    int voices = 0;
    for (const auto& v : audio->Voices())
        if (v.clip && v.clip->name() == "hum") ++voices;
    EXPECT_EQ(voices, 1);
}

TEST_F(AudioManagerTest, PlaySoundLaysTheClipOverWhatPlays) {
    Load();
    Frames(1);
    AudioManager::Instance()->PlaySound(coin);
    AudioManager::Instance()->PlaySound(coin);
    AudioManager::Instance()->PlaySound(nullptr);
    // Three calls leave two entries: the same clip played twice counts twice, and the null clip
    // adds nothing.
    ASSERT_EQ(Effects()->oneShots().size(), 2u);
    EXPECT_EQ(Effects()->oneShots()[0].clip, coin);
    EXPECT_TRUE(Effects()->isPlaying()) << "the source's own clip goes on";
}

TEST_F(AudioManagerTest, SwitchesMuteAndUnmuteTheirOwnSource) {
    Load();
    AudioManager* manager = AudioManager::Instance();
    AudioSource* music = manager->musicSource.Get();
    manager->SetSoundEnabled(false);
    EXPECT_TRUE(Effects()->mute);
    EXPECT_FALSE(music->mute);
    manager->SetMusicEnabled(false);
    EXPECT_TRUE(music->mute);
    manager->SetSoundEnabled(true);
    manager->SetMusicEnabled(true);
    EXPECT_FALSE(Effects()->mute);
    EXPECT_FALSE(music->mute);
}

TEST_F(AudioManagerTest, SwitchesSkipAMissingSource) {
    withMusic = false;
    Load();
    AudioManager* manager = AudioManager::Instance();
    manager->SetMusicEnabled(false); // no music source: nothing happens
    EXPECT_FALSE(engine->ActiveScene().FindRoot("Music")->GetComponent<AudioSource>()->mute);

    auto* bare = GameObject::Create("Bare")->AddComponent<AudioManager>(); // a copy: removes itself
    // No frame has run since the copy was added, so its methods are called before its removal can
    // finish. They must not reach the kept manager's source.
    bare->SetSoundEnabled(false);
    bare->PlaySound(coin);
    EXPECT_FALSE(Effects()->mute);
}

} // namespace
