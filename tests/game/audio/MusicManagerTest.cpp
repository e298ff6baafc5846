/*
 * Plays short playlists through the music manager and checks when it moves to the next song, picks
 * the current one up again or leaves playback alone. The fixture rebuilds the scene from its songs
 * and withSource fields on every load, so a test that changes them does so before loading. Tests
 * then step frames and read the clip, position and index from the kept instance. The stop cases
 * act on the source directly and let the manager notice on the next frame.
 */
#include "support/EngineFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/Find.hpp"
#include "game/audio/MusicManager.hpp"

#include <memory>
#include <vector>

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;
using game::MusicManager;

namespace {

std::vector<std::shared_ptr<AudioClip>> Songs(std::initializer_list<double> lengths) {
    std::vector<std::shared_ptr<AudioClip>> songs;
    int n = 0;
    // The names count from one while the manager's song index counts from zero, so index 0 is
    // "song_1".
    for (double length : lengths) songs.push_back(std::make_shared<AudioClip>("song_" + std::to_string(++n), length));
    return songs;
}

class MusicManagerTest : public EngineFixture {
protected:
    MusicManagerTest() {
        engine->AddSystem(std::make_unique<engine::AudioSystem>());
        engine->RegisterScene("Main", [this](engine::Scene&) {
            engine::ConstructionScope scope;
            auto* object = GameObject::Create("MusicManager");
            if (withSource) object->AddComponent<AudioSource>();
            object->AddComponent<MusicManager>()->songs = songs;
        });
    }

    void Load() {
        engine->LoadScene("Main");
        Frames(1); // Start puts the first song on
    }
    MusicManager* Music() const { return MusicManager::Instance(); }
    AudioSource* Source() const { return Music()->source(); }

    std::vector<std::shared_ptr<AudioClip>> songs = Songs({120.0, 90.0, 60.0});
    bool withSource = true;
};

TEST_F(MusicManagerTest, StartsTheFirstSongFromTheBeginning) {
    Load();
    ASSERT_NE(Source(), nullptr);
    EXPECT_EQ(Source()->clip(), songs[0]);
    EXPECT_TRUE(Source()->isPlaying());
    EXPECT_EQ(Music()->currentSongIndex(), 0);
    EXPECT_LT(Source()->time(), 0.05f);
}

TEST_F(MusicManagerTest, SourceIsAddedWhenMissingAndNeverStartsOnItsOwn) {
    withSource = false;
    engine->LoadScene("Main");
    ASSERT_NE(Source(), nullptr);
    EXPECT_FALSE(Source()->playOnAwake);
    Frames(1);
    EXPECT_EQ(Source()->clip(), songs[0]);
}

TEST_F(MusicManagerTest, ReloadNeitherRestartsNorInterruptsTheMusic) {
    Load();
    MusicManager* first = Music();
    Frames(60);
    const float before = Source()->time();
    // Compared after 60 frames, so a position saved only once at the start would fail here.
    EXPECT_NEAR(Music()->savedTime(), before, 1e-4f);
    engine->ReloadScene();
    Frames(60);
    EXPECT_EQ(Music(), first);
    EXPECT_EQ(engine::FindObjectsOfType<MusicManager>(true).size(), 1u);
    EXPECT_EQ(Source()->clip(), songs[0]);
    EXPECT_TRUE(Source()->isPlaying());
    // Sixty frames are one second of play. The position was about 1.0 before the reload and must
    // now be about 2.0; a restart would show about 1.0 again.
    EXPECT_NEAR(Source()->time(), before + 1.0f, 0.02f);
    // Only one song is heard: the reloaded copy never played.
    EXPECT_EQ(engine->GetSystem<engine::AudioSystem>()->Voices().size(), 1u);
}

TEST_F(MusicManagerTest, NaturalEndOfASongPlaysTheNextAndTheLastWrapsToTheFirst) {
    songs = Songs({0.5, 0.25, 0.5});
    Load();
    std::vector<int> order{Music()->currentSongIndex()};
    // Four song changes take 0.5 + 0.25 + 0.5 + 0.5 = 1.75 s, about 105 frames. The limit of 200
    // leaves room for that and still ends the loop if the songs stop advancing.
    for (int frame = 0; frame < 200 && order.size() < 5; ++frame) {
        Frames(1);
        if (Music()->currentSongIndex() != order.back()) {
            order.push_back(Music()->currentSongIndex());
            EXPECT_TRUE(Source()->isPlaying());
            EXPECT_LT(Source()->time(), 0.05f) << "the next song starts at its beginning";
            EXPECT_EQ(Source()->clip(), songs[order.back()]);
        }
    }
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 0, 1}));
}

struct StopCase {
    const char* name;
    float stoppedAt;
    bool rewound; // stopped (position back to 0) rather than held where it was
    int expectIndex;
    float expectTime;
};

class MusicStopTest : public MusicManagerTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(MusicStopTest, AdvancesOnlyAtTheEnd) {
    const StopCase& c = GetParam();
    Load();
    // The position is set before stopping, because Stop takes it back to 0 while Pause keeps it,
    // and the manager has to tell the two apart from an ended song.
    Source()->SetTime(c.stoppedAt);
    if (c.rewound) Source()->Stop();
    else Source()->Pause();
    Frames(1);
    EXPECT_EQ(Music()->currentSongIndex(), c.expectIndex);
    EXPECT_EQ(Source()->clip(), songs[c.expectIndex]);
    EXPECT_TRUE(Source()->isPlaying()) << "the source is started again";
    EXPECT_NEAR(Source()->time(), c.expectTime, 0.02f);
}

// The first song lasts 120 s. Paused at 119.95 or 119.9 it counts as ended, so song 1 starts at 0.
// Paused at 60 it goes on from 60 as song 0. Stopped at 30 its position is already 0, so song 0
// begins again.
INSTANTIATE_TEST_SUITE_P(
    Stops, MusicStopTest,
    ::testing::Values(StopCase{"WithinATenthOfTheEnd", 119.95f, false, 1, 0.0f},
                      StopCase{"ExactlyATenthBeforeTheEnd", 119.9f, false, 1, 0.0f},
                      StopCase{"InterruptedHalfway", 60.0f, false, 0, 60.0f},
                      StopCase{"StoppedEarly", 30.0f, true, 0, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MusicManagerTest, EmptyPlaylistWarnsAndStaysSilent) {
    songs.clear();
    Load();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "No songs assigned to the AudioPlayer script!"));
    EXPECT_EQ(Source()->clip(), nullptr);
    Frames(10);
    EXPECT_FALSE(Source()->isPlaying());
}

TEST_F(MusicManagerTest, MissingSongFilesAreLeftOut) {
    songs = {nullptr, Songs({1.0})[0]};
    Load();
    // The null entry is skipped rather than played as silence, so the second entry of the test's
    // list is the first song heard.
    EXPECT_EQ(Source()->clip(), songs[1]);
    EXPECT_TRUE(Source()->isPlaying());
}

} // namespace
