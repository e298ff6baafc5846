// The window's outside world: no display, pointer input, sound.

#include "WindowFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"

#include <cstdint>
#include <vector>

using namespace engine;

namespace {

// Feeds the window hand-made SDL events and sound states and checks what comes out on the engine
// side. The Push helpers only queue an event: PumpEvents must then take it from SDL, and Frames(1)
// must run before Input shows it. Sound goes through PlayAudio, which is given the complete set of
// voices on every call. The test without a display runs in a child process, where it can clear the
// environment and exit.
void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
        e.motion.state = SDL_BUTTON_LMASK;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    }
    SDL_PushEvent(&e);
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y growing downwards.
void PushFinger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
}

void PushKey(SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

void PushText(const char* utf8) {
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    // Copies into the event's fixed-size buffer, cutting off longer text and always ending it with
    // a zero byte.
    SDL_strlcpy(e.text.text, utf8, sizeof(e.text.text));
    SDL_PushEvent(&e);
}

/// A mono 16-bit WAVE file of `seconds` of silence.
void WriteWav(const std::filesystem::path& file, double seconds, int rate = 22050) {
    // Half a second at 22050 Hz is 11025 samples, or 22050 bytes of data at two bytes a sample.
    uint32_t samples = static_cast<uint32_t>(seconds * rate);
    uint32_t data = samples * 2;
    std::ofstream out(file, std::ios::binary);
    // Writes the integers in the machine's byte order. RIFF fields are little-endian, so this
    // relies on a little-endian host.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8
    // for the data chunk's header make 36.
    u32(36 + data);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<uint32_t>(rate));
    // Bytes per second: one channel of two bytes per sample. The two fields after it are the bytes
    // per sample frame and the bits per sample.
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(data);
    std::string zeros(data, '\0');
    out.write(zeros.data(), static_cast<std::streamsize>(zeros.size()));
}

using WindowIoTest = WindowFixture;

} // namespace

TEST_F(WindowIoTest, WithoutADisplayOpenFailsNamingHeadlessAndXvfb) {
    // The child exits with 3 only when opening failed, the failure kind is NoDisplay and the
    // message matches exactly. Otherwise it exits with 4, and the parent's environment is
    // untouched either way.
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            unsetenv("SDL_VIDEODRIVER");
            Window w;
            std::string error;
            WindowOptions options;
            options.hidden = true;
            bool opened = w.Open(options, error);
            bool named = error == "No display found: run with --headless, or under xvfb-run.";
            std::exit(!opened && w.failure() == WindowFailure::NoDisplay && named ? 3 : 4);
        },
        testing::ExitedWithCode(3), "");
}

TEST_F(WindowIoTest, MouseTouchAndKeysReachTheInputAsScriptedEventsDo) {
    engine->AddSystem(std::make_unique<InputSystem>());
    OpenWindow();
    // The viewport is half the logical 1080 x 1920 screen, so window positions double on their way
    // to the input.
    ASSERT_EQ(window.mapping().Viewport(), (DrawRect{0, 0, 540, 960}));

    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);
    ASSERT_TRUE(window.PumpEvents());
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::mousePosition(), Vec2(540, 960));
    PushMouse(SDL_MOUSEMOTION, 100, 900);
    window.PumpEvents();
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButton(0));
    // x is 100 * 2 = 200, and y is (960 - 900) * 2 = 120.
    EXPECT_EQ(Input::mousePosition(), Vec2(200, 120)); // y up from the bottom
    PushMouse(SDL_MOUSEBUTTONUP, 100, 900);
    window.PumpEvents();
    Frames(1);
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    // Finger 0 is the first finger down; a second finger is ignored.
    PushFinger(SDL_FINGERDOWN, 7, 0.25f, 0.75f);
    PushFinger(SDL_FINGERDOWN, 8, 0.9f, 0.1f);
    window.PumpEvents();
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    // A quarter of 1080 is 270. The finger is three quarters of the way down, so a quarter of
    // 1920, 480, is left below it.
    EXPECT_NEAR(Input::GetTouch(0).position.x, 270.0f, 0.01f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, 480.0f, 0.01f);
    // Lifting the ignored finger must not end the touch that finger 7 still holds.
    PushFinger(SDL_FINGERUP, 8, 0.9f, 0.1f);
    PushFinger(SDL_FINGERMOTION, 7, 0.5f, 0.5f);
    window.PumpEvents();
    Frames(1);
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, 540.0f, 0.01f);

    // Keys the engine names go down once however long they are held; typed
    // text arrives as the script's text lines do.
    PushKey(SDLK_SPACE);
    PushKey(SDLK_KP_ENTER);
    PushKey(SDLK_F5); // not a key the engine names
    PushText("Fr\xC3\xB6g");
    window.PumpEvents();
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Return));
    InputSystem* input = engine->GetSystem<InputSystem>();
    // The keypad's Enter arrives as Return, F5 leaves no entry, and the order of pushing is kept.
    // The typed text keeps its two-byte UTF-8 letter whole.
    EXPECT_EQ(input->typing(), (std::vector<InputEvent>{InputEvent::KeyDown(KeyCode::Space), InputEvent::KeyDown(KeyCode::Return),
                                                        InputEvent::Typed("Fr\xC3\xB6g")}));
    // A repeat event, as SDL sends while a key is held, must not count as a new press.
    PushKey(SDLK_SPACE, true);
    window.PumpEvents();
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    // Closing the window ends the loop.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_FALSE(window.PumpEvents());
}

TEST_F(WindowIoTest, VoicesStartFollowAndStopWithTheAudioState) {
    OpenWindow();
    if (!window.audioOpen()) GTEST_SKIP() << "no sound device, not even SDL's dummy driver";
    WriteWav(root / "beep.wav", 0.5);
    auto clip = AudioClip::LoadFile(root / "beep.wav");
    ASSERT_TRUE(clip);
    AudioVoice a{1, clip, 0.0, 1.0f, true, false, false};
    // Starts a quarter of a second into the half-second clip, so there is still sound left to
    // play.
    AudioVoice b{2, clip, 0.25, 0.5f, false, false, true};
    AudioVoice late{3, clip, 2.0, 1.0f, false, false, true}; // past the end: nothing to play
    window.PlayAudio({a, b, late});
    EXPECT_EQ(window.soundsPlaying(), 2);
    window.PlayAudio({a, b}); // the same ids go on, nothing restarts
    EXPECT_EQ(window.soundsPlaying(), 2);
    // Leaving voice 2 out of the list is what stops it; there is no separate stop call.
    window.PlayAudio({a});
    EXPECT_EQ(window.soundsPlaying(), 1);
    window.PlayAudio({});
    EXPECT_EQ(window.soundsPlaying(), 0);
    // A voice whose clip has no file (made in code) is skipped quietly.
    AudioVoice silent{4, std::make_shared<AudioClip>("made", 1.0), 0.0, 1.0f, false, false, false};
    window.PlayAudio({silent});
    EXPECT_EQ(window.soundsPlaying(), 0);
}
