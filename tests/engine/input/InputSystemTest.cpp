/*
 * Checks what game code reads from Input on each frame. Events come either from a parsed script
 * given to the input system or from the Feed calls, and the system applies them as a frame begins.
 * A watcher component then copies the visible state in its Update, one entry per frame, and the
 * tests compare those entries. As the watcher exists before the first frame, the index of an entry
 * is also its frame number.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/InputSystem.hpp"

#include <optional>
#include <vector>

using namespace engine;

namespace {

// What a component sees in each frame's Update.
struct Seen {
    int frame;
    std::optional<Touch> touch;
    bool down, held, up;
    Vec2 mouse;
};

class Watcher : public Component {
public:
    void Update() override {
        Seen s{Time::frameCount(), std::nullopt, Input::GetMouseButtonDown(0), Input::GetMouseButton(0),
               Input::GetMouseButtonUp(0), Input::mousePosition()};
        // GetTouch throws when there is no touch, so the count is checked first and an empty
        // optional stands for no finger.
        if (Input::touchCount() > 0) s.touch = Input::GetTouch(0);
        seen.push_back(s);
    }
    std::vector<Seen> seen;
};

class InputSystemTest : public EngineFixture {
protected:
    InputSystemTest() {
        // The engine takes ownership of the system; the raw pointer kept here is valid as long as
        // the engine is.
        input = engine->AddSystem(std::make_unique<InputSystem>());
        watcher = GameObject::Create("Watcher")->AddComponent<Watcher>();
    }
    void Play(const char* text) {
        std::string error;
        auto script = InputScript::Parse(text, "test", error);
        // A failed ASSERT leaves just this helper, not the test that called it, so after a bad
        // script the test goes on with no input playing.
        ASSERT_TRUE(script) << error;
        input->Play(*script);
    }
    InputSystem* input = nullptr;
    Watcher* watcher = nullptr;
};

TEST_F(InputSystemTest, ScriptedTouchArrivesAsPhasesOnTheRightFrames) {
    Play("2 press 100 200 touch\n"
         "4 move 150 260 touch\n"
         "5 move 150 260 touch\n"
         "7 release 160 270 touch\n"
         "9 press 10 20 touch\n");
    Frames(11);
    struct Want {
        std::optional<TouchPhase> phase;
        Vec2 position, delta;
    };
    // One row per frame from 0 to 10. Deltas are measured from the previous position: the move on
    // frame 4 goes from (100, 200) to (150, 260), giving (50, 60). The release on frame 7 still
    // shows a touch, with phase Ended and its own delta of (10, 10), and the touch is gone on
    // frame 8.
    const Want want[] = {
        {std::nullopt, {}, {}},
        {std::nullopt, {}, {}},
        {TouchPhase::Began, {100, 200}, {0, 0}},
        {TouchPhase::Stationary, {100, 200}, {0, 0}}, // held with no event
        {TouchPhase::Moved, {150, 260}, {50, 60}},
        {TouchPhase::Stationary, {150, 260}, {0, 0}}, // a move to the same place
        {TouchPhase::Stationary, {150, 260}, {0, 0}},
        {TouchPhase::Ended, {160, 270}, {10, 10}},
        {std::nullopt, {}, {}},
        {TouchPhase::Began, {10, 20}, {0, 0}},
        {TouchPhase::Stationary, {10, 20}, {0, 0}},
    };
    ASSERT_EQ(watcher->seen.size(), std::size(want));
    for (size_t f = 0; f < std::size(want); ++f) {
        SCOPED_TRACE(f);
        const Seen& s = watcher->seen[f];
        EXPECT_EQ(s.frame, static_cast<int>(f));
        ASSERT_EQ(s.touch.has_value(), want[f].phase.has_value());
        EXPECT_FALSE(s.down || s.held || s.up) << "touch is not the mouse";
        // Rows without a touch end here, as the checks below dereference it.
        if (!s.touch) continue;
        EXPECT_EQ(s.touch->fingerId, 0);
        EXPECT_EQ(s.touch->phase, *want[f].phase);
        EXPECT_EQ(s.touch->position, want[f].position);
        EXPECT_EQ(s.touch->deltaPosition, want[f].delta);
    }
}

TEST_F(InputSystemTest, ScriptedMouseIsDownHeldAndUpOnTheRightFrames) {
    Play("1 move 5 5 mouse\n"
         "2 press 100 200 mouse\n"
         "3 move 120 220 mouse\n"
         "5 release 130 230 mouse\n");
    Frames(7);
    struct Want {
        bool down, held, up;
        Vec2 mouse;
    };
    // Down holds for the press frame alone, together with held. On the release frame held is
    // already false and up is true. The position stays at the last event's place once the button
    // is released.
    const Want want[] = {{false, false, false, {0, 0}},       {false, false, false, {5, 5}},
                         {true, true, false, {100, 200}},     {false, true, false, {120, 220}},
                         {false, true, false, {120, 220}},    {false, false, true, {130, 230}},
                         {false, false, false, {130, 230}}};
    ASSERT_EQ(watcher->seen.size(), std::size(want));
    for (size_t f = 0; f < std::size(want); ++f) {
        SCOPED_TRACE(f);
        const Seen& s = watcher->seen[f];
        EXPECT_EQ(s.down, want[f].down);
        EXPECT_EQ(s.held, want[f].held);
        EXPECT_EQ(s.up, want[f].up);
        EXPECT_EQ(s.mouse, want[f].mouse);
        EXPECT_FALSE(s.touch);
    }
}

TEST_F(InputSystemTest, PressAndReleaseOnOneFrameShowOnTwoFrames) {
    // Code that polls once per frame would miss a press and release falling together, so the
    // release is put off to the following frame: Began and down on frame 3, Ended and up on frame
    // 4, nothing on frame 5.
    Play("3 press 1 1 touch\n3 release 2 2 touch\n3 press 1 1 mouse\n3 release 1 1 mouse\n");
    Frames(6);
    auto& s = watcher->seen;
    ASSERT_TRUE(s[3].touch);
    EXPECT_EQ(s[3].touch->phase, TouchPhase::Began);
    ASSERT_TRUE(s[4].touch);
    EXPECT_EQ(s[4].touch->phase, TouchPhase::Ended);
    EXPECT_EQ(s[4].touch->position, (Vec2{2, 2}));
    EXPECT_FALSE(s[5].touch);
    EXPECT_TRUE(s[3].down && s[3].held && !s[3].up);
    EXPECT_TRUE(!s[4].down && !s[4].held && s[4].up);
    EXPECT_FALSE(s[5].down || s[5].held || s[5].up);
}

TEST_F(InputSystemTest, FedEventsApplyAtTheNextFrameAndCancelEndsTheTouch) {
    // Frame 0 passes with no input, so what is fed next shows up at index 1.
    Frames(1);
    Input::FeedTouchDown({300, 400});
    Input::FeedMouseDown({1, 2});
    EXPECT_EQ(Input::touchCount(), 0) << "not before the next frame";
    Frames(1);
    Input::FeedTouchMove({310, 400});
    Input::FeedTouchMove({320, 410}); // several moves in a frame: the last position counts
    Frames(1);
    // A cancel carries no position, so the touch ends where the last move left it, at (320, 410).
    Input::FeedTouchCancel();
    Input::FeedMouseUp({3, 4});
    Frames(2);
    auto& s = watcher->seen;
    ASSERT_EQ(s.size(), 5u);
    EXPECT_EQ(s[1].touch->phase, TouchPhase::Began);
    EXPECT_TRUE(s[1].down);
    EXPECT_EQ(s[2].touch->phase, TouchPhase::Moved);
    // Both moves merge into one change, from (300, 400) to (320, 410).
    EXPECT_EQ(s[2].touch->deltaPosition, (Vec2{20, 10}));
    EXPECT_EQ(s[3].touch->phase, TouchPhase::Canceled);
    EXPECT_EQ(s[3].touch->position, (Vec2{320, 410}));
    EXPECT_TRUE(s[3].up);
    EXPECT_FALSE(s[4].touch);
    EXPECT_THROW(Input::GetTouch(0), std::out_of_range);
}

TEST(InputWithoutSystemTest, ReadsNothing) {
    // An engine with no input system added: reads give zero or false instead of failing.
    Engine e;
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::FeedTouchDown({1, 1}); // nowhere to go: ignored
    e.RunFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

} // namespace
