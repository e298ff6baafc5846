// The local replay files: a run logged in both forms and played back, the
// replay speeds, segments of no length, and replay files that are broken.

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "engine/content/TextAsset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/util/Paths.hpp"
#include "game/cosmetics/CosmeticNames.hpp"
#include "game/ghosts/PlayerStateData.hpp"
#include "game/ghosts/PositionLogger.hpp"
#include "game/ghosts/PositionLoggerJSON.hpp"
#include "game/ghosts/PositionReplayer.hpp"
#include "game/ghosts/PositionReplayerJSON.hpp"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

using game::PlayerStateFiles;
using game::PositionReplayer;
using game::PositionReplayerJSON;

namespace {

std::shared_ptr<const engine::TextAsset> Text(std::string text) {
    return std::make_shared<engine::TextAsset>(engine::TextAsset{"replay", std::move(text)});
}

// Binary mode keeps line endings as they were written. A file that cannot be opened reads as an
// empty string, so the sample counts in the tests catch it.
std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// A text log line.
std::string Line(float time, float x, const std::string& skin = "frog_green_0", const std::string& trail = "None") {
    // Height, both flips and the costume are the same on each line; joined calls make a whole log,
    // one sample per line.
    return PlayerStateFiles::ToTextLine({time, {x, 0.0f, 0.0f}, skin, false, "costume_tophat_0", true, trail});
}

class LocalReplayTest : public EngineFixture {
protected:
    LocalReplayTest() {
        previousDataDir = engine::Paths::DataDir();
        engine::Paths::SetDataDir(dataDir);
    }
    ~LocalReplayTest() override {
        // The engine goes first: anything its components still do while being destroyed must find
        // the temporary data directory, not the restored one.
        engine.reset();
        engine::Paths::SetDataDir(previousDataDir);
    }

    /// A replaying object with a skin renderer, a costume renderer and a trail object.
    template <typename Replayer>
    Replayer* Replay(std::shared_ptr<const engine::TextAsset> file) {
        engine::GameObject* o = engine::GameObject::Create("Replay");
        o->SetActive(false); // so the fields are set before it wakes
        o->AddComponent<engine::SpriteRenderer>();
        auto* r = o->AddComponent<Replayer>();
        r->replayFile = std::move(file);
        r->costumeRenderer = engine::GameObject::Create("Costume", o)->AddComponent<engine::SpriteRenderer>();
        r->trailRenderer = engine::GameObject::Create("Trail", o);
        r->trailRenderer->SetActive(false);
        // Waking reads the file within this call, which is why tests can look at the log, the
        // states and the trail before running a frame.
        o->SetActive(true);
        return r;
    }
    // Steps the engine until the replay ends and returns the number of frames it took. The cap
    // turns a replay that never ends into a failed count instead of an endless loop; a replay
    // already finished gives 0.
    template <typename Replayer>
    int FramesUntilFinished(Replayer* r, int maxFrames = 2000) {
        int frames = 0;
        while (!r->finished() && frames < maxFrames) {
            Frames(1);
            ++frames;
        }
        return frames;
    }
    // Stops on the first frame where the index is reached or passed, so a position read next is
    // that of the new segment's first frame.
    template <typename Replayer>
    int FramesUntilIndex(Replayer* r, int index) {
        int frames = 0;
        while (r->currentIndex() < index && frames < 2000) {
            Frames(1);
            ++frames;
        }
        return frames;
    }

    // Members are initialised in the order they are declared and dataDir is taken from folder, so
    // folder has to stay above it. It is also destroyed last of the three, after the destructor
    // has reset the engine.
    const TempFolder folder{"local-replay"};
    const std::filesystem::path dataDir = folder.path();
    std::filesystem::path previousDataDir;
};

// Records one movement through both loggers at once, then plays both files side by side. The text
// replay runs at twice the recorded speed and the JSON replay at the recorded speed.
TEST_F(LocalReplayTest, ALoggedRunReplayedEndsWhereItEnded) {
    engine::GameObject* frog = engine::GameObject::Create("Frog");
    frog->SetActive(false);
    auto* skin = frog->AddComponent<engine::SpriteRenderer>();
    auto* costume = engine::GameObject::Create("Costume", frog)->AddComponent<engine::SpriteRenderer>();
    skin->SetSprite(game::CosmeticNames::FindSprite("frog_green_1"));
    costume->SetSprite(game::CosmeticNames::FindSprite("costume_tophat_0"));
    ASSERT_TRUE(skin->sprite() && costume->sprite());
    auto* text = frog->AddComponent<game::PositionLogger>();
    auto* json = frog->AddComponent<game::PositionLoggerJSON>();
    text->frameInterval = json->frameInterval = 4;
    text->spriteRenderer = json->spriteRenderer = skin;
    text->costumeRenderer = json->costumeRenderer = costume;
    frog->SetActive(true);
    // An arc over 2 s, then still on the landing spot.
    const engine::Vec3 landing{6.25f, -1.5f, 0.0f};
    for (int frame = 0; frame < 140; ++frame) {
        // t reaches 1 at frame 120, where the arc term 4t(1 - t) is 0 and the position is exactly
        // landing. The last samples are therefore the same point, and the end of the replay can be
        // compared without a tolerance.
        const float t = std::min(1.0f, frame / 120.0f);
        frog->transform().SetPosition({landing.x * t, 4.0f * t * (1.0f - t) + landing.y * t, 0.0f});
        skin->SetFlipX(frame % 30 < 15);
        Frames(1);
    }
    engine::Destroy(frog);
    Frames(1);

    const std::string textLog = ReadFile(game::PositionLogger::FilePath());
    const std::string jsonLog = ReadFile(game::PositionLoggerJSON::FilePath());
    // 140 frames with a sample on each fourth one give 35; the first falls on frame 4, not on
    // frame 0.
    ASSERT_EQ(PlayerStateFiles::ReadTextLog(textLog).size(), 35u);
    ASSERT_EQ(PlayerStateFiles::ReadJsonLog(jsonLog).states.size(), 35u);
    // The recording's span: from frame 4 to frame 140.
    const float recorded = 136.0f / 60.0f;

    auto* fast = Replay<PositionReplayer>(Text(textLog));
    auto* slow = Replay<PositionReplayerJSON>(Text(jsonLog));
    EXPECT_TRUE(log.Contains("Player, Costume, and PlayerTrail states loaded successfully."));
    EXPECT_TRUE(log.Contains("Player states loaded successfully from JSON."));
    const int fastFrames = FramesUntilFinished(fast);
    // 136 recorded frames at double speed take 68, give or take 2 for the rounding to whole
    // frames.
    EXPECT_NEAR(fastFrames, recorded * 60.0f / 2.0f, 2.0f);
    // Both replays advance in the same frames, so the slow one has already played fastFrames when
    // its own count begins; the sum is its full length, about 136.
    const int slowFrames = fastFrames + FramesUntilFinished(slow);
    EXPECT_NEAR(slowFrames, recorded * 60.0f, 2.0f);
    for (engine::Component* r : {static_cast<engine::Component*>(fast), static_cast<engine::Component*>(slow)}) {
        EXPECT_EQ(r->transform().position(), landing);
        const auto* shown = r->gameObject()->GetComponent<engine::SpriteRenderer>();
        ASSERT_TRUE(shown->sprite());
        EXPECT_EQ(shown->sprite()->name, "frog_green_1");
    }
    EXPECT_EQ(fast->costumeRenderer->sprite()->name, "costume_tophat_0");
    EXPECT_EQ(log.Count("Replay finished."), 2);
}

TEST_F(LocalReplayTest, EachLoggerAppendsToTheFile) {
    // A file left by an earlier session, whose clock ran further than ours.
    std::ofstream(game::PositionLogger::FilePath()) << Line(500.0f, 9.0f) << Line(501.0f, 9.5f);
    engine::GameObject* frog = engine::GameObject::Create("Frog");
    // Samples fall on frames 2, 4, 6, 8 and 10: five. The second logger adds two in its four
    // frames, and with the two earlier lines the file holds nine.
    frog->AddComponent<game::PositionLogger>()->frameInterval = 2;
    Frames(10);
    // A second logger (the next scene's) goes on after the first one's lines.
    engine::Destroy(frog);
    Frames(1);
    engine::GameObject::Create("Frog")->AddComponent<game::PositionLogger>()->frameInterval = 2;
    Frames(4);
    std::vector<game::PlayerState> states = PlayerStateFiles::ReadTextLog(ReadFile(game::PositionLogger::FilePath()));
    ASSERT_EQ(states.size(), 9u);
    EXPECT_EQ(states[0].timestamp, 500.0f);
    EXPECT_EQ(states[1].position.x, 9.5f);
    // Starts at 3 because states[2] is the first sample of this session's clock and its time lies
    // below the 501 before it.
    for (std::size_t i = 3; i < states.size(); ++i) EXPECT_GT(states[i].timestamp, states[i - 1].timestamp);
    EXPECT_EQ(states[2].playerTrailName, "None");
    EXPECT_EQ(states[2].playerSpriteName, "");
}

// Reads the file back after each frame: a log that lacked its closing brackets at one of these
// moments would not parse, and the count would not be n.
TEST_F(LocalReplayTest, TheJsonLogIsAWholeFileAfterEverySample) {
    engine::GameObject* frog = engine::GameObject::Create("Frog");
    frog->AddComponent<game::PositionLoggerJSON>()->frameInterval = 1;
    for (std::size_t n = 1; n <= 5; ++n) {
        Frames(1);
        EXPECT_EQ(PlayerStateFiles::ReadJsonLog(ReadFile(game::PositionLoggerJSON::FilePath())).states.size(), n);
    }
    std::filesystem::path temp = game::PositionLoggerJSON::FilePath();
    temp += ".tmp";
    EXPECT_FALSE(std::filesystem::exists(temp));
}

TEST_F(LocalReplayTest, AHalfSecondSegmentLastsAQuarterInTextAndAHalfInJson) {
    // Only the differences between times count, so the log can start at 10. The first segment is
    // 0.5 s, 30 frames as recorded and 15 at double speed.
    const std::string text = Line(10.0f, 0.0f) + Line(10.5f, 4.0f) + Line(11.0f, 8.0f);
    auto* fast = Replay<PositionReplayer>(Text(text));
    EXPECT_EQ(FramesUntilIndex(fast, 1), 15);
    EXPECT_EQ(fast->transform().position().x, 4.0f); // the second segment starts at its start

    const std::string json = PlayerStateFiles::ToJson(
        {{{10.0f, {0.0f, 0.0f, 0.0f}, "frog_green_0", false, "", false, "None"},
          {10.5f, {4.0f, 0.0f, 0.0f}, "frog_green_1", false, "", false, "None"}}});
    auto* slow = Replay<PositionReplayerJSON>(Text(json));
    EXPECT_EQ(FramesUntilIndex(slow, 1), 30);
}

TEST_F(LocalReplayTest, SegmentsOfNoLengthAreInstantSteps) {
    // The clock restarted between two sessions' lines: equal and falling times.
    const std::string text = Line(1.0f, 0.0f) + Line(1.0f, 2.0f) + Line(0.5f, 3.0f) + Line(0.75f, 5.0f);
    // The steps between the times are 0, -0.5 and 0.25 s. A length of zero or less takes no time,
    // and the 0.125 s left is 7.5 frames, so the end comes on the 8th.
    auto* r = Replay<PositionReplayer>(Text(text));
    // Two instant steps, then 0.25 s recorded: 0.125 s played.
    EXPECT_EQ(FramesUntilFinished(r), 8);
    EXPECT_EQ(r->transform().position().x, 5.0f);
}

TEST_F(LocalReplayTest, BrokenReplayFilesAreSkippedLineByLineOrStateByState) {
    // Eight values follow the time: three coordinates, skin, flip, costume, flip and trail. The
    // cases with seven and nine values leave out or add one coordinate.
    const std::string line = "1.5: 1, 2, 3, frog_green_0, True, costume_tophat_0, false, None";
    const std::string state =
        R"({"timestamp": 1, "position": {"x": 1, "y": 2, "z": 0}, "playerSpriteName": "frog_green_0",)"
        R"( "playerFlipX": true, "costumeSpriteName": "", "costumeFlipX": false, "playerTrailName": "None"})";
    // A JSON state like the good one with one field's text replaced.
    auto stateWith = [&](const std::string& from, const std::string& to) {
        // The text in from has to occur in state letter for letter; otherwise find returns npos
        // and replace throws std::out_of_range. The first match is the one replaced.
        std::string s = state;
        s.replace(s.find(from), from.size(), to);
        return R"({"states": [)" + s + "]}";
    };
    enum Form { TextLog, JsonLog };
    struct Case {
        const char* name;
        Form form;
        std::string text;
        std::size_t samples;
    };
    // 1e40 is valid text for a number but lies above the largest float, about 3.4e38, so it is
    // refused like nan and inf instead of becoming infinite. In the second case, blank lines and
    // stray carriage returns count neither as samples nor as damage, which leaves 2.
    const Case cases[] = {
        {"a good line", TextLog, line, 1},
        {"flips in any case, a CR LF, a CR and blank lines", TextLog,
         "\r\n  \n1: 0,0,0, a, TRUE, b, fAlSe, None\r\n\r" + line + "\r", 2},
        {"nine values", TextLog, "1: 1, 2, 3, 4, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"seven values", TextLog, "1: 1, 2, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"no colon", TextLog, "1 1, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"two colons", TextLog, "1: 1:2, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"a decimal comma", TextLog, "1,5: 1, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"not a number", TextLog, "1: one, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"nan", TextLog, "1: nan, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"infinity", TextLog, "inf: 1, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"beyond a float", TextLog, "1: 1e40, 2, 3, frog_green_0, True, costume_tophat_0, False, None", 0},
        {"a flip that is no flip", TextLog, "1: 1, 2, 3, frog_green_0, yes, costume_tophat_0, False, None", 0},
        {"an empty text file", TextLog, "", 0},
        {"a good state", JsonLog, R"({"states": [)" + state + "]}", 1},
        {"not JSON", JsonLog, "states: none", 0},
        {"a list", JsonLog, "[" + state + "]", 0},
        {"states that are no list", JsonLog, R"({"states": {"0": 1}})", 0},
        {"no states", JsonLog, R"({"states": []})", 0},
        {"a state that is no record, then a good one", JsonLog, R"({"states": [3, )" + state + "]}", 1},
        {"a field missing", JsonLog, stateWith(R"(, "playerTrailName": "None")", ""), 0},
        {"a coordinate missing", JsonLog, stateWith(R"(, "z": 0)", ""), 0},
        {"a time that is text", JsonLog, stateWith(R"("timestamp": 1)", R"("timestamp": "1")"), 0},
        {"a number beyond a float", JsonLog, stateWith(R"("x": 1)", R"("x": 1e40)"), 0},
        {"a flip that is a number", JsonLog, stateWith(R"("playerFlipX": true)", R"("playerFlipX": 1)"), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is shared by the cases, so a message left by one would satisfy the check of the
        // next.
        log.Clear();
        engine::Component* replayer = nullptr;
        std::vector<game::PlayerState> read;
        if (c.form == TextLog) {
            auto* r = Replay<PositionReplayer>(Text(c.text));
            read = r->states();
            replayer = r;
        } else {
            auto* r = Replay<PositionReplayerJSON>(Text(c.text));
            read = r->playerStateData().states;
            replayer = r;
            // In the JSON form an empty result logs this error as well as the warning that both
            // forms share.
            EXPECT_EQ(log.Contains(engine::LogLevel::Error, "No valid data found in the JSON file."), c.samples == 0);
        }
        EXPECT_EQ(read.size(), c.samples);
        EXPECT_EQ(log.Contains(engine::LogLevel::Warning, "No positions found in the replay file!"), c.samples == 0);
        for (const auto& s : read) EXPECT_TRUE(std::isfinite(s.timestamp) && std::isfinite(s.position.x));
        engine::Destroy(replayer->gameObject());
        Frames(1);
    }
}

TEST_F(LocalReplayTest, NamesFromTheFileOnlyResolveThroughTheRegistries) {
    // Names shaped as paths find nothing, while the sheet's own sprite is found.
    const std::string text = Line(0.0f, 0.0f, "../Sprites/frog_green_0", "../Customization/Trails/trail_bubbles") +
                             Line(0.5f, 1.0f, "Sprites/frog_green") + Line(1.0f, 2.0f, "frog_green_2") +
                             Line(1.5f, 3.0f, "frog_green_3");
    // The first sample is applied on waking, so its unknown trail is reported before a frame has
    // run.
    auto* r = Replay<PositionReplayer>(Text(text));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "PlayerTrail '../Customization/Trails/trail_bubbles' could not be found."));
    EXPECT_FALSE(r->trailRenderer->activeSelf());
    const auto* skin = r->gameObject()->GetComponent<engine::SpriteRenderer>();
    // At index 1 the skin name has no number and matches no sprite, so the renderer shows nothing;
    // index 2 shows that a later good name is still found after two failures.
    FramesUntilIndex(r, 1);
    EXPECT_FALSE(skin->sprite());
    FramesUntilIndex(r, 2);
    ASSERT_TRUE(skin->sprite());
    EXPECT_EQ(skin->sprite()->name, "frog_green_2");

    const std::string json = PlayerStateFiles::ToJson(
        {{{0.0f, {0.0f, 0.0f, 0.0f}, "../frog_green_0", false, "costume_tophat_0", false, "trail_bubbles"},
          {0.1f, {1.0f, 0.0f, 0.0f}, "frog_green_0", false, "costume_tophat_0", false, "None"}}});
    // One bad name does not hold up the rest of its sample: the skin fails here, yet the costume
    // and the trail beside it are set.
    auto* j = Replay<PositionReplayerJSON>(Text(json));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to load player sprite '../frog_green_0'."));
    EXPECT_TRUE(log.Contains("Costume sprite 'costume_tophat_0' loaded and set."));
    EXPECT_TRUE(j->trailRenderer->activeSelf()); // an installed trail, by its asset name
}

TEST_F(LocalReplayTest, ATextReplaySetsUpTheFirstSamplesTrail) {
    // The trail comes from the first sample; the second line says None, but it is not yet reached
    // when these checks run.
    auto* r = Replay<PositionReplayer>(Text(Line(0.0f, 0.0f, "frog_green_0", "trail_bubbles") + Line(1.0f, 1.0f)));
    EXPECT_TRUE(log.Contains("Searching for PlayerTrail: trail_bubbles in"));
    EXPECT_TRUE(log.Contains("Found PlayerTrail: trail_bubbles"));
    EXPECT_TRUE(log.Contains("Trail 'trail_bubbles' has been set."));
    EXPECT_TRUE(r->trailRenderer->activeSelf());
    auto* none = Replay<PositionReplayer>(nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "No replay file assigned!"));
    EXPECT_TRUE(none->states().empty());
}

} // namespace
