/*
 * Plays animation states on one object that carries a sprite renderer, an animator and an event
 * recorder, so a state's effect can be read from the shown sprite, the transform and the events
 * received. Time is mostly fed by hand through Advance or Step, which makes the expected frame
 * exact; the default-state test runs engine frames instead. States are added before they are
 * played, and end events are matched by name to handlers and to registered component actions.
 */
#include "RenderFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteFrameAnimation.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// A component with content actions, as a scene binds an animation's end event.
class EventRecorder : public Component {
public:
    void RestartAfterAnimation() { events.push_back("RestartAfterAnimation"); }
    void Looped() { events.push_back("Looped"); }
    void Gone() { events.push_back("Gone"); }
    std::vector<std::string> events;
};

// The registry is shared by the whole process while the fixture is built anew for each test, so
// the flag limits registration to the first one. The action names given here are the ones a
// state's endEvent must use to reach the recorder.
void RegisterRecorder() {
    static bool done = false;
    if (done) return;
    done = true;
    ComponentRegistry::Instance().RegisterComponent<EventRecorder>(
        "AnimatorTestEventRecorder", [](ComponentDescriptor<EventRecorder>& d) {
            d.Action("RestartAfterAnimation", &EventRecorder::RestartAfterAnimation);
            d.Action("Looped", &EventRecorder::Looped);
            d.Action("Gone", &EventRecorder::Gone);
        });
}

class AnimatorTest : public RenderFixture {
protected:
    AnimatorTest() {
        RegisterRecorder();
        // The sheet has to be written before the load on the next line can find it.
        WriteRowSheet("Sprites/pad", "pad", 4);
        sheet = RenderAssets::LoadSpriteSheet("Sprites/pad");
        object = GameObject::Create("Lilypads");
        renderer = object->AddComponent<SpriteRenderer>();
        animator = object->AddComponent<Animator>();
        recorder = object->AddComponent<EventRecorder>();
    }
    // Tests compare these shared pointers by identity, not by image content, so the renderer must
    // show the very sprite the sheet holds. Valid indices are 0 to 3.
    std::shared_ptr<const Sprite> Frame(int i) const { return sheet->sprites()[static_cast<size_t>(i)]; }
    // Because such a state lasts one second, seconds given to Advance read directly as
    // normalizedTime.
    AnimatorState State(std::string name, bool loop, std::string endEvent = {}) const {
        AnimatorState s;
        s.name = std::move(name);
        s.frames = sheet->sprites();
        s.frameRate = 4.0f; // 4 frames: one second
        s.loop = loop;
        s.endEvent = std::move(endEvent);
        return s;
    }
    std::shared_ptr<const SpriteSheet> sheet;
    GameObject* object = nullptr;
    SpriteRenderer* renderer = nullptr;
    Animator* animator = nullptr;
    EventRecorder* recorder = nullptr;
};

} // namespace

TEST_F(AnimatorTest, PlaysFramesByTimeAndSendsTheEndEventOnce) {
    animator->AddState(State("Lilypad_appear_gameover", false, "RestartAfterAnimation"));
    std::vector<std::string> ends;
    animator->onStateEnd = [&](const std::string& s) { ends.push_back(s); };
    int handled = 0;
    animator->AddEventHandler("RestartAfterAnimation", [&] { ++handled; });

    animator->Play("Lilypad_appear_gameover");
    EXPECT_EQ(renderer->sprite(), Frame(0)); // shown at once
    // 0.3 s at 4 frames a second is 1.2 frames, so frame 1 shows.
    animator->Advance(0.3f);
    EXPECT_EQ(renderer->sprite(), Frame(1));
    EXPECT_NEAR(animator->normalizedTime(), 0.3f, 1e-5f);
    EXPECT_TRUE(ends.empty());
    // The total of 1.1 s passes the end, so time is held at 1 instead of running on.
    animator->Advance(0.8f);
    EXPECT_EQ(renderer->sprite(), Frame(3)); // holds the last frame
    EXPECT_TRUE(animator->finished());
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 1.0f);
    // More time after the end must not send anything again; the three checks below cover the
    // onStateEnd callback, the named handler and the component action.
    animator->Advance(5.0f);
    EXPECT_EQ(ends, std::vector<std::string>{"Lilypad_appear_gameover"});
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"RestartAfterAnimation"});

    // Playing it again starts over and ends again.
    animator->Play("Lilypad_appear_gameover");
    EXPECT_FALSE(animator->finished());
    // Reaching exactly the state's length already counts as its end.
    animator->Advance(1.0f);
    EXPECT_EQ(handled, 2);
}

TEST_F(AnimatorTest, LoopingStatesWrapAndSendTheirEventEachLoop) {
    animator->AddState(State("Idle", true, "Looped"));
    animator->Play("Idle");
    // 0.1 s into the second loop is 0.4 of a frame, so frame 0 shows, while normalizedTime keeps
    // counting past 1.
    animator->Advance(1.1f);
    EXPECT_EQ(renderer->sprite(), Frame(0));
    EXPECT_NEAR(animator->normalizedTime(), 1.1f, 1e-5f);
    animator->Advance(2.0f); // two more loops in one step
    // The total of 3.1 s crosses the ends at 1, 2 and 3, and the step that crosses two of them
    // sends two events.
    EXPECT_EQ(recorder->events.size(), 3u);
    EXPECT_FALSE(animator->finished());
}

TEST_F(AnimatorTest, UnknownStatesWarnAndAHandlerMayPlayTheNextState) {
    animator->AddState(State("Lilypad_Disappear", false, "Done"));
    AnimatorState idle = State("Hidden", true);
    // A single frame that is neither first nor last in the sheet shows that the sprite comes from
    // this state.
    idle.frames = {Frame(2)};
    animator->AddState(idle);
    // Plays a new state from inside the end event of the old one, so the animator must not
    // overwrite that choice when the handler returns.
    animator->AddEventHandler("Done", [&] { animator->Play("Hidden"); });

    animator->Play("NoSuchState");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Animator on 'Lilypads' has no state 'NoSuchState'."));
    EXPECT_EQ(animator->currentState(), "");

    animator->Play("Lilypad_Disappear");
    animator->Advance(1.5f);
    EXPECT_EQ(animator->currentState(), "Hidden");
    EXPECT_EQ(renderer->sprite(), Frame(2));
    // The 0.5 s left over from the finished state is not carried into the new one.
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.0f);
}

TEST_F(AnimatorTest, DefaultStateStartsAndFramelessStatesRunForTheirLength) {
    AnimatorState away;
    away.name = "GreetingsAway";
    // With no frames to derive a duration from, the state lasts this long.
    away.length = 0.5f;
    away.endEvent = "Gone";
    away.tracks.push_back({"", AnimatedProperty::PositionY, Curve::Linear(0, 0, 0.5f, -10)});
    animator->AddState(away);
    animator->SetDefaultState("GreetingsAway");
    Frames(1); // Start plays the default state, and the frame's Update advances it
    EXPECT_EQ(animator->currentState(), "GreetingsAway");
    Frames(14);
    // 1 + 14 frames are 0.25 s, half the length, so the track stands at -5.
    EXPECT_NEAR(object->transform().localPosition().y, -10.0f * (15.0f / 60.0f) / 0.5f, 1e-3f);
    EXPECT_TRUE(recorder->events.empty());
    // 35 frames in all are about 0.58 s, past the 0.5 s length; the event is sent once and the
    // last track value stays.
    Frames(20);
    EXPECT_EQ(recorder->events, std::vector<std::string>{"Gone"});
    EXPECT_NEAR(object->transform().localPosition().y, -10.0f, 1e-4f);
}

TEST_F(AnimatorTest, FrameAnimationStepsOnceTheFrameTimeIsReachedAndDropsTheRest) {
    auto* anim = object->AddComponent<SpriteFrameAnimation>();
    anim->Awake(); // components added mid-test wake at once anyway; the display is found here
    ASSERT_EQ(anim->display(), static_cast<SpriteDisplay*>(renderer));
    anim->framesPerSecond = 10.0f;

    // Frame 3 is not in the animation list set below, so any change made by a step is visible.
    renderer->SetSprite(Frame(3));
    anim->Step(0.5f); // no frames: nothing changes
    EXPECT_EQ(renderer->sprite(), Frame(3));

    anim->animationFrames = {Frame(0), Frame(1), Frame(2)};
    anim->Step(0.05f);
    // Assigning frames shows nothing by itself; the old sprite stays until the first full 0.1 s
    // has passed.
    EXPECT_EQ(renderer->sprite(), Frame(3));
    anim->Step(0.09f); // 0.14 s: past 0.1, the first change shows frame 1, the 0.04 is dropped
    EXPECT_EQ(renderer->sprite(), Frame(1));
    EXPECT_FLOAT_EQ(anim->timer(), 0.0f);
    anim->Step(0.09f);
    // Had the 0.04 s been kept, this step would have reached 0.13 s and moved on to frame 2.
    EXPECT_EQ(renderer->sprite(), Frame(1));
    anim->Step(0.5f); // a long frame advances one frame only
    EXPECT_EQ(anim->currentFrame(), 2);
    anim->Step(0.1f);
    EXPECT_EQ(renderer->sprite(), Frame(0)); // wraps

    // One frame: re-set at each tick.
    anim->animationFrames = {Frame(2)};
    // With one frame the index cannot change, so clearing the sprite is what reveals that the tick
    // sets it again.
    renderer->SetSprite(nullptr);
    anim->Step(0.1f);
    EXPECT_EQ(renderer->sprite(), Frame(2));
}
