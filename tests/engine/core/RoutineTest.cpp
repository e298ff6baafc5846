/*
 * Checks in which frame a coroutine started on a component resumes after each kind of wait, and
 * when it is stopped. A test writes the coroutine as a lambda that records into local variables,
 * starts it on the fixture's host or on a component of its own, runs frames and compares what was
 * recorded. Starting runs the body up to its first wait at once; from there the frames drive it.
 * Stopping is covered both through a handle and through the destruction of the owner.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Task.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Waits.hpp"

using namespace engine;

namespace {

class Host : public Component {};

// Placed as a local in a coroutine, it shows that the coroutine's frame was really destroyed and
// not merely left suspended.
struct DestructionFlag {
    bool* flag;
    ~DestructionFlag() { *flag = true; }
};

class RoutineTest : public EngineFixture {
protected:
    // Initialised after the base fixture, so the engine exists by the time the object is created.
    Host* host = GameObject::Create("host")->AddComponent<Host>();
};

TEST_F(RoutineTest, WaitCountsFromTheTimeItStarted) {
    int endedOn = -1;
    auto wait = [&]() -> Routine {
        co_await WaitSeconds(2.0f);
        endedOn = Time::frameCount();
    };
    Frames(1);
    // Started inside frame 0 would be the same; here it starts between frames at time 1/60.
    host->StartRoutine(wait());
    Frames(200);
    // The wait starts at 1/60 s and ends at 2 + 1/60 = 121/60 s, the time of frame 121.
    EXPECT_EQ(endedOn, 121);
}

TEST_F(RoutineTest, WaitStartedInFrameZeroEndsOnFrame120) {
    int endedOn = -1;
    struct Starter : Component {
        std::function<void()> f;
        void Start() override { f(); }
    };
    // A coroutine lambda's captures live in the closure: keep it alive while the routine runs.
    auto body = [&]() -> Routine {
        co_await WaitSeconds(2.0f);
        endedOn = Time::frameCount();
    };
    auto* s = GameObject::Create("s")->AddComponent<Starter>();
    // Started from Start, inside frame 0 at time 0, so 2 s are up on frame 120, one earlier than
    // in the test above.
    s->f = [&] { s->StartRoutine(body()); };
    Frames(200);
    EXPECT_EQ(endedOn, 120);
}

TEST_F(RoutineTest, RunsToFirstWaitAtOnceThenOncePerFrame) {
    std::vector<int> frames;
    auto body = [&]() -> Routine {
        for (int i = 0; i < 3; ++i) {
            frames.push_back(Time::frameCount());
            co_await NextFrame();
        }
    };
    host->StartRoutine(body());
    EXPECT_EQ(frames, std::vector<int>{0});
    Frames(3);
    // The first 0 comes from StartRoutine itself, the second from resuming in frame 0, and the 1
    // from frame 1; frame 2 only lets the loop end.
    EXPECT_EQ(frames, (std::vector<int>{0, 0, 1}));
}

TEST_F(RoutineTest, StopsWhenOwnerIsDestroyed) {
    bool localDestroyed = false;
    int ticks = 0;
    auto body = [&]() -> Routine {
        DestructionFlag guard{&localDestroyed};
        // The loop has no exit, so the guard's flag can turn true only if the engine destroys the
        // suspended coroutine.
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    host->StartRoutine(body());
    Frames(3);
    Destroy(host->gameObject());
    Frames(1); // freed at the end of this frame
    int before = ticks;
    Frames(3);
    EXPECT_EQ(ticks, before);
    EXPECT_TRUE(localDestroyed);
    EXPECT_EQ(engine->Routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeParentContinues) {
    std::vector<std::string> steps;
    auto child = [&]() -> Routine {
        steps.push_back("child start");
        co_await WaitSeconds(0.1f);
        steps.push_back("child end");
    };
    auto body = [&]() -> Routine {
        steps.push_back("parent start");
        // The child runs to its own first wait immediately, then about 6 frames pass for 0.1 s;
        // the 10 frames below leave room to spare.
        co_await child();
        steps.push_back("parent end");
    };
    host->StartRoutine(body());
    Frames(10);
    EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end", "parent end"}));
}

TEST_F(RoutineTest, WaitUntilAndPhysicsStepAndEndOfFrame) {
    bool ready = false;
    int resumedOn = -1;
    std::vector<std::string> order;
    auto body = [&]() -> Routine {
        co_await WaitUntil([&] { return ready; });
        resumedOn = Time::frameCount();
        co_await NextPhysicsStep();
        order.push_back("physics");
        co_await EndOfFrame();
        order.push_back("end of frame");
    };
    host->StartRoutine(body());
    Frames(5);
    EXPECT_EQ(resumedOn, -1);
    // Frames 0 to 4 found the condition false, so frame 5 is the first that can resume the body.
    ready = true;
    Frames(2);
    EXPECT_EQ(resumedOn, 5);
    EXPECT_EQ(order, (std::vector<std::string>{"physics", "end of frame"}));
}

TEST_F(RoutineTest, StopRoutineByHandle) {
    int ticks = 0;
    auto body = [&]() -> Routine {
        while (true) {
            ++ticks;
            co_await NextFrame();
        }
    };
    RoutineHandle h = host->StartRoutine(body());
    Frames(2);
    EXPECT_TRUE(h.IsRunning());
    host->StopRoutine(h);
    int before = ticks;
    Frames(2);
    EXPECT_EQ(ticks, before);
    // The handle may still be asked after the routine has been stopped.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RoutineCanAwaitTask) {
    TaskCompletionSource<int> tcs;
    int got = 0;
    auto body = [&]() -> Routine { got = co_await tcs.GetTask(); };
    host->StartRoutine(body());
    // Leaves the routine suspended on a task without a result, so SetResult below meets a waiting
    // routine.
    Frames(1);
    tcs.SetResult(7);
    EXPECT_EQ(got, 0) << "never resumed from inside SetResult";
    Frames(1);
    EXPECT_EQ(got, 7);
}

} // namespace
