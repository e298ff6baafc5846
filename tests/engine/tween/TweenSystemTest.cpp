/*
 * Drives tweens frame by frame and checks when they step, finish, die and call back. Handles and
 * callbacks are set up between frames or inside hooks, then Frames advances the engine; in each
 * frame the components' Update comes before the tween step. Durations are chosen as whole numbers
 * of frames, so expected values are simple fractions such as 2/30. Many callbacks capture locals
 * by reference, so those locals have to outlive the frames that are run.
 */
#include "TweenFixture.hpp"

#include "engine/core/Component.hpp"
#include "engine/core/Time.hpp"

#include <functional>
#include <stdexcept>

using namespace engine;

namespace {

class TweenSystemTest : public TweenFixture {
protected:
    GameObject& Make(const char* name) { return *GameObject::Create(name); }
    float X(GameObject& o) { return o.transform().position().x; }
};

// Runs a hook in its Update.
class UpdateHook : public Component {
public:
    void Update() override {
        // Calling an empty std::function throws, and a component may be updated before a test
        // gives it a hook.
        if (hook) hook();
    }
    std::function<void()> hook;
};

TEST_F(TweenSystemTest, FreedTargetEndsItsTweensWithoutCallbacks) {
    GameObject& o = Make("o");
    int updates = 0, sets = 0, completions = 0;
    TweenHandle move = Tweens::MoveX(o, 10.0f, 0.5f).OnUpdate([&](float) { ++updates; }).OnComplete([&] {
        ++completions;
    });
    float alpha = 1.0f;
    // The last argument ties this tween to o although it only changes a local number, so it must
    // end with o just as the move does.
    TweenHandle fade = Tweens::To([&] { return alpha; }, [&](float a) { alpha = a, ++sets; }, 0.0f, 0.5f, &o)
                           .OnComplete([&] { ++completions; });
    // Destroyed in an Update: the tweens still step in that frame; the object is freed at its end.
    auto* destroyer = Make("destroyer").AddComponent<UpdateHook>();
    destroyer->hook = [&] {
        // frameCount() is 2 in the third frame. The tweens still step in that frame, which gives
        // three updates and not two.
        if (Time::frameCount() == 2) Destroy(&o);
    };
    Frames(3);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(sets, 3);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // Half a second is 30 frames, so a tween that had survived would have finished and called back
    // by now.
    Frames(40);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(sets, 3);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweenSystemTest, KillStopsWhereItIsAndKillCompleteJumpsToTheEnd) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    int completions = 0;
    TweenHandle ha = Tweens::MoveX(a, 10.0f, 0.5f).OnComplete([&] { ++completions; });
    TweenHandle hb = Tweens::MoveX(b, 10.0f, 0.5f).OnComplete([&] { ++completions; });
    Frames(3);
    const float stoppedAt = X(a);
    ha.Kill();
    // Takes effect inside the call: the end value is set and the completion callback has run
    // before the next line, with no frame in between.
    hb.Kill(true);
    EXPECT_EQ(X(b), 10.0f);
    EXPECT_EQ(completions, 1);
    Frames(40);
    EXPECT_EQ(X(a), stoppedAt);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(ha.IsActive());
    ha.Kill(true); // a dead tween stays dead
    EXPECT_EQ(X(a), stoppedAt);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenSystemTest, KillCompleteDuringTheDelayStillStartsFromTheCurrentValue) {
    GameObject& o = Make("o");
    o.transform().SetPosition({1.0f, 2.0f, 3.0f});
    bool done = false;
    TweenHandle h = Tweens::MoveX(o, -4.0f, 1.0f).SetDelay(1.0f).OnComplete([&] { done = true; });
    Frames(2);
    // Two frames into a delay of 60, the tween has not begun. It still has to read its start now,
    // so that y and z keep 2 and 3 and only x jumps to -4.
    h.Kill(true);
    EXPECT_EQ(o.transform().position(), (Vec3{-4.0f, 2.0f, 3.0f}));
    EXPECT_TRUE(done);
}

TEST_F(TweenSystemTest, KillingInsideCallbacksIsSafe) {
    GameObject& o = Make("o");
    int selfUpdates = 0, selfCompletions = 0;
    // Declared before the tween is made so that the callback can capture it by reference; it is
    // filled in before the first frame runs the callback.
    TweenHandle self;
    self = Tweens::MoveY(o, 5.0f, 1.0f)
               .OnUpdate([&](float) {
                   if (++selfUpdates == 3) self.Kill();
               })
               .OnComplete([&] { ++selfCompletions; });

    GameObject& p = Make("p");
    int finishUpdates = 0, finishCompletions = 0;
    TweenHandle finish;
    finish = Tweens::MoveX(p, 7.0f, 1.0f)
                 .OnUpdate([&](float) {
                     // Completing from inside the update callback sets the end value and runs
                     // OnComplete, but does not call OnUpdate again, so the count stays at 2.
                     if (++finishUpdates == 2) finish.Kill(true);
                 })
                 .OnComplete([&] {
                     ++finishCompletions;
                     finish.Kill(true); // already completing: no second run
                 });

    // A tween that kills a later one: the later one takes no step in that frame.
    GameObject& q = Make("q");
    int laterUpdates = 0;
    TweenHandle later;
    // Made first, so it steps first. The handle is still empty at this point but is assigned
    // before any frame runs, and killing it again on later steps does nothing.
    Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { later.Kill(); });
    later = Tweens::MoveX(q, 1.0f, 1.0f).OnUpdate([&](float) { ++laterUpdates; });

    // Half of the one-second durations, so no tween here reaches its end by itself.
    Frames(30);
    EXPECT_EQ(selfUpdates, 3);
    EXPECT_EQ(selfCompletions, 0);
    EXPECT_EQ(finishUpdates, 2);
    EXPECT_EQ(finishCompletions, 1);
    EXPECT_EQ(X(p), 7.0f);
    EXPECT_EQ(laterUpdates, 0);
    EXPECT_EQ(X(q), 0.0f);
}

TEST_F(TweenSystemTest, KillAllEndsOnlyThatObjectsTweens) {
    GameObject& a = Make("a");
    GameObject& child = *GameObject::Create("child", &a);
    GameObject& b = Make("b");
    int completions = 0;
    Tweens::MoveX(a, 3.0f, 1.0f).OnComplete([&] { ++completions; });
    Tweens::Scale(a, 2.0f, 1.0f).OnComplete([&] { ++completions; });
    TweenHandle onChild = Tweens::LocalMoveY(child, 1.0f, 1.0f);
    TweenHandle onB = Tweens::MoveX(b, 3.0f, 1.0f);
    Frames(1);
    // Both tweens on a jump to their ends and complete at once. The child's tween is left running,
    // as KillAll does not go down the hierarchy.
    Tweens::KillAll(a, true);
    EXPECT_EQ(completions, 2);
    EXPECT_EQ(X(a), 3.0f);
    EXPECT_EQ(a.transform().localScale(), (Vec3{2.0f, 2.0f, 2.0f}));
    EXPECT_TRUE(onChild.IsActive());
    EXPECT_TRUE(onB.IsActive());
    Tweens::KillAll(b);
    EXPECT_FALSE(onB.IsActive());
    EXPECT_EQ(tweens->ActiveCount(), 1u);
}

TEST_F(TweenSystemTest, TweenMadeInATweenCallbackStartsNextFrameAndOneMadeInUpdateThisFrame) {
    GameObject& o = Make("o");
    GameObject& chained = Make("chained");
    int chainedUpdates = 0;
    // Lasts two frames, so the callback runs during the second tween step. The tween it makes has
    // to wait for the third frame, or it would gain a step early.
    Tweens::MoveX(o, 1.0f, 2.0f / 60.0f).OnComplete([&] {
        Tweens::MoveX(chained, 1.0f, 1.0f).OnUpdate([&](float) { ++chainedUpdates; });
    });
    Frames(2);
    EXPECT_EQ(X(o), 1.0f);
    EXPECT_EQ(chainedUpdates, 0);
    EXPECT_EQ(X(chained), 0.0f);
    Frames(1);
    EXPECT_EQ(chainedUpdates, 1);

    GameObject& fromUpdate = Make("fromUpdate");
    auto* hook = fromUpdate.AddComponent<UpdateHook>();
    int hookUpdates = 0;
    bool made = false;
    hook->hook = [&] {
        // The hook runs on every Update, so without this guard it would start another tween each
        // frame.
        if (made) return;
        made = true;
        Tweens::MoveX(fromUpdate, 1.0f, 1.0f).OnUpdate([&](float) { ++hookUpdates; });
    };
    Frames(1);
    EXPECT_EQ(hookUpdates, 1);
}

// The camera pattern: a new tween to a moving goal on each step, without killing the old ones.
TEST_F(TweenSystemTest, NewTweenOnTheSameTargetRunsBesideTheOldAndSetsTheValueLast) {
    GameObject& o = Make("o");
    TweenHandle older = Tweens::MoveX(o, 10.0f, 0.5f);
    Frames(1);
    // Half a second is 30 frames, and with the default linear ease the first one covers 10 / 30.
    EXPECT_NEAR(X(o), 10.0f / 30.0f, 1e-5f);
    TweenHandle newer = Tweens::MoveX(o, -10.0f, 0.25f);
    Frames(1);
    // The older one set 2/30 of the way first; the newer one started from there.
    const float start = 20.0f / 30.0f;
    // From 0.6667 the newer tween covers 1/15 of the way to -10, about -0.7111, and ends the frame
    // near -0.0444.
    EXPECT_NEAR(X(o), start + (-10.0f - start) / 15.0f, 1e-4f);
    Frames(14);
    EXPECT_EQ(X(o), -10.0f);
    EXPECT_FALSE(newer.IsActive());
    EXPECT_TRUE(older.IsActive()) << "the older tween was not replaced";
    // The newer tween has ended, so the older one, now in its 17th frame, is alone in setting x
    // and pulls it back to 10 * 17 / 30.
    Frames(1);
    EXPECT_NEAR(X(o), 10.0f * 17.0f / 30.0f, 1e-4f);
}

TEST_F(TweenSystemTest, SceneLoadEndsTweensWithoutATarget) {
    engine->RegisterScene("Main", [](Scene&) {});
    GameObject& keeper = Make("keeper");
    // Lets the object survive the scene load; otherwise the second tween would end because its
    // target was freed, and the test would show nothing about the load.
    DontDestroyOnLoad(&keeper);
    int free = 0, owned = 0;
    TweenHandle loose = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++free; });
    TweenHandle kept = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float) { ++owned; }, &keeper);
    Frames(2);
    engine->LoadScene("Main");
    Frames(2);
    EXPECT_FALSE(loose.IsActive());
    // Still the two updates from before the load: the loose tween gets no step in the frames after
    // it, while the kept one goes on to four.
    EXPECT_EQ(free, 2);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(owned, 4);
}

TEST_F(TweenSystemTest, ThrowingCallbackIsLoggedAndItsTweenKilled) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    TweenHandle bad = Tweens::MoveX(a, 1.0f, 0.25f).OnUpdate([](float) { throw std::runtime_error("boom"); });
    TweenHandle good = Tweens::MoveX(b, 1.0f, 0.25f);
    Frames(15);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Exception in a tween callback: boom"));
    // The tween is killed at its first throw, so 15 frames leave one entry. The other tween
    // reaches its end in those same frames, so the exception did not cut the tween step short.
    EXPECT_EQ(log.Count("boom"), 1);
    EXPECT_FALSE(bad.IsActive());
    EXPECT_EQ(X(b), 1.0f);
}

TEST_F(TweenSystemTest, HandlesOfFinishedOrNoTweensDoNothing) {
    TweenHandle none;
    // Setters on an empty handle can still be chained, and FAIL would report the callback if it
    // ever ran.
    none.SetEase(Ease::OutQuad).SetDelay(1.0f).OnComplete([] { FAIL(); }).Kill(true);
    EXPECT_FALSE(none.IsActive());

    GameObject& o = Make("o");
    // A tween of no duration finishes in its first frame, so a callback added afterwards comes too
    // late, and even Kill(true) must not run it.
    TweenHandle h = Tweens::MoveX(o, 1.0f, 0.0f);
    Frames(1);
    bool late = false;
    h.OnComplete([&] { late = true; }).Kill(true);
    Frames(1);
    EXPECT_FALSE(late);
}

} // namespace
