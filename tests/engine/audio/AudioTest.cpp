#include "support/EngineFixture.hpp"
#include "support/QuietConsole.hpp"
#include "support/TempFolder.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/audio/WavInfo.hpp"

#include <cstdint>
#include <functional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(tag[i]));
}

// A PCM WAVE file with `frames` frames; an optional odd-sized chunk before "fmt "
// checks that readers skip unknown chunks and their padding byte.
std::vector<uint8_t> MakeWav(uint32_t rate, uint16_t channels, uint16_t bits, uint32_t frames, bool extraChunk = false) {
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 0); // patched below
    PutTag(b, "WAVE");
    if (extraChunk) {
        PutTag(b, "LIST");
        Put32(b, 3);
        PutTag(b, "abc"); // 3 bytes + pad (the string's terminating zero)
    }
    uint16_t block = static_cast<uint16_t>(channels * bits / 8);
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * block);
    Put16(b, block);
    Put16(b, bits);
    PutTag(b, "data");
    Put32(b, frames * block);
    b.resize(b.size() + frames * block, 0);
    uint32_t riff = static_cast<uint32_t>(b.size() - 8);
    for (int i = 0; i < 4; ++i) b[4 + i] = static_cast<uint8_t>(riff >> (8 * i));
    return b;
}

struct WavCase {
    const char* what;
    uint32_t rate;
    uint16_t channels;
    uint16_t bits;
    uint32_t frames;
    bool extraChunk;
    double seconds;
};

class WavInfoTest : public ::testing::TestWithParam<WavCase> {};

TEST_P(WavInfoTest, LengthComesFromTheHeader) {
    const WavCase& c = GetParam();
    auto bytes = MakeWav(c.rate, c.channels, c.bits, c.frames, c.extraChunk);
    std::string error;
    auto info = WavInfo::Parse(bytes, &error);
    ASSERT_TRUE(info) << error;
    EXPECT_EQ(info->channels, c.channels);
    EXPECT_EQ(info->sampleRate, c.rate);
    EXPECT_EQ(info->FrameCount(), c.frames);
    EXPECT_DOUBLE_EQ(info->LengthSeconds(), c.seconds);
}

INSTANTIATE_TEST_SUITE_P(Formats, WavInfoTest,
                         ::testing::Values(WavCase{"mono16", 44100, 1, 16, 44100, false, 1.0},
                                           WavCase{"stereo16", 22050, 2, 16, 11025, false, 0.5},
                                           WavCase{"stereo8", 8000, 2, 8, 2000, true, 0.25},
                                           WavCase{"empty", 44100, 1, 16, 0, false, 0.0}),
                         [](const auto& p) { return std::string(p.param.what); });

TEST(WavInfoErrors, BadFilesAreRefusedWithAReason) {
    std::string error;
    std::vector<uint8_t> none;
    EXPECT_FALSE(WavInfo::Parse(none, &error));
    EXPECT_NE(error.find("short"), std::string::npos);

    auto notWave = MakeWav(44100, 1, 16, 10);
    notWave[8] = 'X';
    EXPECT_FALSE(WavInfo::Parse(notWave, &error));
    EXPECT_NE(error.find("RIFF/WAVE"), std::string::npos);

    // Header cut before the data chunk.
    auto cut = MakeWav(44100, 1, 16, 10);
    cut.resize(12 + 8 + 16);
    EXPECT_FALSE(WavInfo::Parse(cut, &error));
    EXPECT_NE(error.find("data"), std::string::npos);

    auto zeroRate = MakeWav(0, 1, 16, 10);
    EXPECT_FALSE(WavInfo::Parse(zeroRate, &error));
}

TEST(WavInfoErrors, DataChunkLongerThanTheFileCountsOnlyWhatIsThere) {
    auto bytes = MakeWav(1000, 1, 16, 1000); // 1 s
    bytes.resize(bytes.size() - 1000);        // half the samples gone
    auto info = WavInfo::Parse(bytes);
    ASSERT_TRUE(info);
    EXPECT_DOUBLE_EQ(info->LengthSeconds(), 0.5);
}

class AudioTest : public EngineFixture {
protected:
    AudioTest() {
        audio = engine->AddSystem(std::make_unique<AudioSystem>());
        std::filesystem::create_directories(dir / "Sounds");
    }

    void WriteWav(const std::string& rel, uint32_t rate, uint32_t frames) {
        auto bytes = MakeWav(rate, 1, 16, frames);
        std::ofstream(dir / rel, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                         static_cast<std::streamsize>(bytes.size()));
    }

    AudioSource* NewSource(std::shared_ptr<AudioClip> clip = nullptr, bool playOnAwake = false) {
        auto* go = GameObject::Create("Speaker");
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = playOnAwake;
        s->SetClip(std::move(clip));
        return s;
    }

    AudioSystem* audio = nullptr;
    const TempFolder folder{"audio"};
    const std::filesystem::path dir = folder.path();
};

TEST_F(AudioTest, ClipLoadsByAssetPathWithItsLength) {
    WriteWav("Sounds/jump.wav", 8000, 4000);
    auto clip = AudioClip::Load("Sounds/jump", dir);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "jump");
    EXPECT_EQ(clip->assetPath(), "Sounds/jump");
    EXPECT_EQ(clip->filePath(), dir / "Sounds/jump.wav");
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
}

TEST_F(AudioTest, ClipLoadFailuresAreLoggedAndNull) {
    EXPECT_EQ(AudioClip::Load("Sounds/missing", dir), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Sounds/missing.wav"));
    for (const char* bad : {"../secret", "/etc/passwd", "Sounds/../../x", ""}) {
        log.Clear();
        EXPECT_EQ(AudioClip::Load(bad, dir), nullptr) << bad;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "not a relative asset path")) << bad;
    }
}

TEST_F(AudioTest, PositionAdvancesWithFramesAndStopsAtTheNaturalEnd) {
    auto clip = std::make_shared<AudioClip>("song", 0.5); // 30 frames
    AudioSource* s = NewSource(clip);
    s->Play();
    EXPECT_TRUE(s->isPlaying());
    Frames(1); // the frame in which it was started
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    Frames(15);
    EXPECT_NEAR(s->time(), 0.25, 1e-6);
    EXPECT_TRUE(s->isPlaying());
    Frames(15);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->ended());
    EXPECT_FLOAT_EQ(s->time(), s->length());
    Frames(5);
    EXPECT_FLOAT_EQ(s->time(), 0.5f); // stays at the end

    // Play after the end starts over.
    s->Play();
    EXPECT_FALSE(s->ended());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, LoopingClipWrapsAndKeepsPlaying) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("loop", 0.25));
    s->loop = true;
    s->Play();
    Frames(1 + 20); // 20/60 s played
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 20.0 / 60.0 - 0.25, 1e-6);
    EXPECT_FALSE(s->ended());
}

TEST_F(AudioTest, PauseKeepsThePlaceStopRewindsSeekClamps) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("song", 10.0));
    s->SetTime(3.0f); // a saved position set before playing
    s->Play();
    Frames(1 + 60);
    EXPECT_NEAR(s->time(), 4.0, 1e-5);
    s->Pause();
    Frames(30);
    EXPECT_NEAR(s->time(), 4.0, 1e-5);
    EXPECT_FALSE(s->isPlaying());
    s->Play(); // resumes from the paused place
    Frames(30);
    EXPECT_NEAR(s->time(), 4.5, 1e-5);
    s->SetTime(99.0f);
    EXPECT_FLOAT_EQ(s->time(), 10.0f);
    s->SetTime(-1.0f);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    s->Stop();
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
}

TEST_F(AudioTest, NewClipStopsAndRewinds) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("a", 10.0));
    s->Play();
    Frames(31);
    s->SetClip(std::make_shared<AudioClip>("b", 20.0));
    EXPECT_FALSE(s->isPlaying());
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    EXPECT_FLOAT_EQ(s->length(), 20.0f);
}

TEST_F(AudioTest, TimeScaleDoesNotSlowSound) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("a", 10.0));
    s->Play();
    Frames(1);
    engine->SetTimeScale(0.0f);
    Frames(60);
    EXPECT_NEAR(s->time(), 1.0, 1e-5);
}

TEST_F(AudioTest, PlayOnAwakeStartsUnlessClearedWhileTheSceneIsBuilt) {
    auto clip = std::make_shared<AudioClip>("a", 10.0);
    AudioSource* autoSource = NewSource(clip, true);
    AudioSource* quiet = NewSource(clip, true);
    quiet->playOnAwake = false; // what a music manager does on creation
    Frames(1);
    EXPECT_TRUE(autoSource->isPlaying());
    EXPECT_FALSE(quiet->isPlaying());
}

TEST_F(AudioTest, VoicesTellTheMixerWhatToPlay) {
    auto music = std::make_shared<AudioClip>("music", 10.0);
    auto coin = std::make_shared<AudioClip>("coin", 0.1); // 6 frames
    AudioSource* m = NewSource(music);
    AudioSource* fx = NewSource();
    m->volume = 0.5f;
    m->loop = true;
    m->Play();
    fx->PlayOneShot(coin);
    fx->PlayOneShot(coin, 0.5f);
    fx->PlayOneShot(nullptr); // ignored
    Frames(1);

    auto voices = audio->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].clip, music);
    EXPECT_FALSE(voices[0].oneShot);
    EXPECT_TRUE(voices[0].loop);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.5f);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0);
    EXPECT_TRUE(voices[1].oneShot);
    EXPECT_FLOAT_EQ(voices[2].volume, 0.5f);
    EXPECT_NE(voices[1].id, voices[2].id);
    uint64_t musicId = voices[0].id;
    EXPECT_NE(musicId, 0u);

    Frames(3);
    voices = audio->Voices();
    ASSERT_EQ(voices.size(), 3u);
    EXPECT_EQ(voices[0].id, musicId); // same playback, same id
    EXPECT_NEAR(voices[0].position, 3.0 / 60.0, 1e-9);

    Frames(3); // one-shots are over
    voices = audio->Voices();
    ASSERT_EQ(voices.size(), 1u);

    // A seek is a new voice; muting keeps the voice but silences it.
    m->SetTime(5.0f);
    m->mute = true;
    Frames(1);
    voices = audio->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NE(voices[0].id, musicId);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.0f);
    EXPECT_TRUE(m->isPlaying());

    m->Stop();
    Frames(1);
    EXPECT_TRUE(audio->Voices().empty());
}

TEST_F(AudioTest, MutedSourceSilencesItsOneShots) {
    AudioSource* fx = NewSource();
    fx->mute = true;
    fx->PlayOneShot(std::make_shared<AudioClip>("hit", 1.0));
    Frames(1);
    auto voices = audio->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_FLOAT_EQ(voices[0].volume, 0.0f);
}

TEST_F(AudioTest, GlobalPauseHoldsEveryPositionAndMuteSilences) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("a", 10.0));
    s->Play();
    Frames(1);
    audio->SetPaused(true);
    Frames(30);
    EXPECT_FLOAT_EQ(s->time(), 0.0f);
    ASSERT_EQ(audio->Voices().size(), 1u);
    EXPECT_TRUE(audio->Voices()[0].paused);
    audio->SetPaused(false);
    audio->SetMuted(true);
    Frames(30);
    EXPECT_NEAR(s->time(), 0.5, 1e-5);
    EXPECT_FLOAT_EQ(audio->Voices()[0].volume, 0.0f);
}

TEST_F(AudioTest, DisablingTheSourceStopsItAndItsOneShots) {
    AudioSource* s = NewSource(std::make_shared<AudioClip>("a", 10.0));
    s->Play();
    s->PlayOneShot(std::make_shared<AudioClip>("b", 5.0));
    Frames(2);
    s->gameObject()->SetActive(false);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(s->oneShots().empty());
    EXPECT_TRUE(audio->Voices().empty());
}

// Something that plays a sound from a system that runs before the audio
// system in the same frame (a UI click handler does).
class EarlyPlayer : public EngineSystem {
public:
    std::function<void()> now;
    void OnFrameBegin() override {
        if (now) std::exchange(now, nullptr)();
    }
};

TEST(AudioOrder, SoundStartedEarlyInAFrameStartsAtItsBeginning) {
    QuietConsole quiet;
    Engine engine;
    auto* early = engine.AddSystem(std::make_unique<EarlyPlayer>());
    auto* audio = engine.AddSystem(std::make_unique<AudioSystem>());
    auto* source = GameObject::Create("S")->AddComponent<AudioSource>();
    source->playOnAwake = false;
    auto clip = std::make_shared<AudioClip>("click", 1.0);
    engine.RunFrames(2);
    early->now = [&] { source->PlayOneShot(clip); };
    engine.RunFrame();
    auto voices = audio->Voices();
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_DOUBLE_EQ(voices[0].position, 0.0); // heard from its start, not a frame in
    engine.RunFrame();
    EXPECT_NEAR(audio->Voices()[0].position, 1.0 / 60.0, 1e-9);
}

} // namespace
