#pragma once
// Things a routine or an async task can co_await:
//   co_await WaitSeconds(2.0f);      // scaled game time
//   co_await Delay(1000);            // milliseconds of unscaled time (retry waits)
//   co_await NextFrame();  co_await NextPhysicsStep();  co_await EndOfFrame();
//   co_await WaitUntil([&] { return ready; });
// Each suspends the coroutine and lets the engine resume it at that point of a
// later frame. They work in routines and in tasks alike.

#include "engine/core/Resumption.hpp"
#include "engine/core/Scheduler.hpp"

#include <functional>

namespace engine {

double CurrentGameTime();     // scaled time since start
double CurrentUnscaledTime(); // unscaled time since start

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().AtTime(MakeResumption(h), CurrentGameTime() + seconds, false);
    }
    void await_resume() const noexcept {}
};

struct WaitSecondsRealtime {
    float seconds;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().AtTime(MakeResumption(h), CurrentUnscaledTime() + seconds, true);
    }
    void await_resume() const noexcept {}
};

/// Waits `milliseconds` of unscaled time; what the service retries wait between attempts.
inline WaitSecondsRealtime Delay(int milliseconds) {
    return WaitSecondsRealtime{static_cast<float>(milliseconds) / 1000.0f};
}

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().AtNextFrame(MakeResumption(h));
    }
    void await_resume() const noexcept {}
};

struct NextPhysicsStep {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().AtNextPhysicsStep(MakeResumption(h));
    }
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().AtEndOfFrame(MakeResumption(h));
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().When(MakeResumption(h), condition);
    }
    void await_resume() const noexcept {}
};

/// Gives way to the engine's queue and continues within the same frame.
struct Yield {
    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) const {
        Scheduler::Current().Post(MakeResumption(h));
    }
    void await_resume() const noexcept {}
};

} // namespace engine
