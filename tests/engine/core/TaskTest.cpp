/*
 * Checks coroutine tasks by starting them, running whole frames with Frames() and comparing what
 * they left in locals. A task begins on the call itself, pauses on a frame wait, a delay or a
 * completion source, and goes on when the scheduler drains during a frame, so an expectation
 * placed before Frames() sees the paused state. Failures are followed both through an await and
 * when nobody awaits them.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Task.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Waits.hpp"

#include <stdexcept>

using namespace engine;

namespace {

class TaskTest : public EngineFixture {};

Task<int> AddLater(int a, int b) {
    co_await NextFrame();
    co_return a + b;
}

// The text is taken by value so that the coroutine frame holds its own copy across the frame wait;
// a reference to the caller's temporary would dangle by the time of the throw.
Task<void> Fail(std::string why) {
    co_await NextFrame();
    throw std::runtime_error(why);
}

TEST_F(TaskTest, StartsWithoutBeingAwaitedAndAwaitsInOrder) {
    std::vector<int> results;
    auto op = [&]() -> Task<void> {
        results.push_back(co_await AddLater(1, 2));
        results.push_back(co_await AddLater(3, 4));
    };
    // The lambda stays in a named local because the coroutine reaches its captures through the
    // closure, which must outlive the last resume. The two awaits run one after the other, a frame
    // each, so three frames are enough for 3 and then 7.
    Task<void> t = op();
    EXPECT_FALSE(t.IsCompleted());
    Frames(3);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_EQ(results, (std::vector<int>{3, 7}));
}

TEST_F(TaskTest, FailurePropagatesThroughAwait) {
    std::string caught;
    auto op = [&]() -> Task<void> {
        try {
            co_await Fail("no network");
        } catch (const std::runtime_error& e) {
            caught = e.what();
        }
    };
    op();
    Frames(2);
    EXPECT_EQ(caught, "no network");
    EXPECT_FALSE(log.Contains("Unobserved"));
}

TEST_F(TaskTest, UnawaitedFailureIsLoggedNotLost) {
    Fail("lost save");
    Frames(2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "lost save"));
}

TEST_F(TaskTest, CompletionSourceOpensOnceAndLateWaiterContinuesThroughScheduler) {
    TaskCompletionSource<void> gate;
    int passed = 0;
    auto waiter = [&]() -> Task<void> {
        co_await gate.GetTask();
        ++passed;
    };
    waiter();
    waiter();
    // Both waiters are suspended on the gate by now. Completing it queues them, and they run in
    // the next frame.
    gate.SetResult();
    EXPECT_FALSE(gate.TrySetResult()) << "completes once";
    EXPECT_EQ(passed, 0) << "never resumed from inside SetResult";
    Frames(1);
    EXPECT_EQ(passed, 2);

    // A waiter after completion continues at the next drain of the same frame.
    struct Late : Component {
        int* passed;
        TaskCompletionSource<void>* gate;
        int frameSeen = -1;
        Task<void> Wait() {
            co_await gate->GetTask();
            ++*passed;
            frameSeen = Time::frameCount();
        }
        void Update() override {
            if (Time::frameCount() == 2) {
                Wait();
                EXPECT_EQ(*passed, 2) << "not re-entrant";
            }
        }
    };
    auto* late = GameObject::Create("late")->AddComponent<Late>();
    late->passed = &passed;
    late->gate = &gate;
    Frames(2);
    EXPECT_EQ(passed, 3);
    EXPECT_EQ(late->frameSeen, 2);
}

TEST_F(TaskTest, WaitAllWaitsForEveryTaskThenRethrows) {
    TaskCompletionSource<void> a, b;
    bool failed = false;
    std::vector<Task<void>> both;
    both.push_back(a.GetTask());
    both.push_back(b.GetTask());
    auto op = [&]() -> Task<void> {
        try {
            co_await WaitAll(both);
        } catch (const std::exception&) {
            failed = true;
        }
    };
    Task<void> t = op();
    // One task fails while the other is still open: the failure has to be held until both are done
    // and then thrown at the co_await.
    a.SetException(std::make_exception_ptr(std::runtime_error("a failed")));
    Frames(2);
    EXPECT_FALSE(t.IsCompleted()) << "b still running";
    b.SetResult();
    Frames(2);
    EXPECT_TRUE(t.IsCompleted());
    EXPECT_TRUE(failed);
}

TEST_F(TaskTest, DelayWaitsUnscaledMilliseconds) {
    int doneOn = -1;
    auto op = [&]() -> Task<void> {
        co_await Delay(1000);
        doneOn = Time::frameCount();
    };
    op();
    Frames(100);
    // At 60 frames a second, 1000 ms run out on frame 60, counted from frame 0.
    EXPECT_EQ(doneOn, 60);
}

// A member coroutine of a component is not resumed once the component is freed.
class Loader : public Component {
public:
    TaskCompletionSource<int>* source = nullptr;
    int* touched = nullptr;
    Task<void> Load() {
        int v = co_await source->GetTask();
        *touched = v;
    }
};

TEST_F(TaskTest, MemberTaskOfDestroyedComponentIsNotResumed) {
    TaskCompletionSource<int> source;
    int touched = 0;
    auto* loader = GameObject::Create("loader")->AddComponent<Loader>();
    loader->source = &source;
    loader->touched = &touched;
    loader->Load();
    Destroy(loader->gameObject());
    // Destroy takes effect at the end of a frame, so this frame must run before SetResult;
    // otherwise the loader would still exist and touched would become 5.
    Frames(1);
    source.SetResult(5);
    Frames(2);
    EXPECT_EQ(touched, 0);
}

} // namespace
