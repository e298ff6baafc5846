#pragma once
// Timed routines owned by a component:
//
//   Routine Blink() { while (true) { Toggle(); co_await WaitSeconds(0.5f); } }
//   StartRoutine(Blink());          // inside a component: runs to its first wait now
//   co_await Child();               // inside a routine: runs Child to its end first
//
// A routine stops (its frame is freed, its locals destroyed) when its owner is
// destroyed or when it is stopped by hand. It can await every wait of
// Waits.hpp and any Task.

#include "engine/core/Resumption.hpp"

#include <coroutine>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

class Component;

/// What the scheduler keeps for one started routine (the root of a chain of
/// nested routines).
struct RoutineState {
    std::shared_ptr<char> alive = std::make_shared<char>(0); // expires when stopped
    std::coroutine_handle<> root;
    std::weak_ptr<void> owner;
    const Component* ownerPtr = nullptr;
    bool done = false;
};

class Routine {
public:
    struct promise_type {
        std::shared_ptr<RoutineState> state; // set when started or awaited
        std::coroutine_handle<> continuation; // the awaiting parent routine

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                promise_type& p = h.promise();
                if (p.continuation && p.state && !p.state->done) return p.continuation;
                if (p.state) p.state->done = true;
                return std::noop_coroutine();
            }
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;

        template <typename P>
        Resumption MakeResumption(std::coroutine_handle<P> h) const {
            return Resumption{h, state ? std::weak_ptr<void>(state->alive) : std::weak_ptr<void>{}, true, false};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Gives up ownership of the frame (the scheduler takes it when started).
    Handle Release() { return std::exchange(handle_, {}); }
    bool IsValid() const { return static_cast<bool>(handle_); }

    /// Awaiting a routine from another routine: the child shares the parent's
    /// lifetime and the parent continues when the child ends.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child || child.done(); }
        std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
            child.promise().state = parent.promise().state;
            child.promise().continuation = parent;
            return child;
        }
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() & { return Awaiter{handle_}; }
    Awaiter operator co_await() && { return Awaiter{handle_}; }

private:
    Handle handle_;
};

/// Refers to a started routine; lets it be stopped. Empty once the routine ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    bool IsRunning() const {
        auto s = state_.lock();
        return s && !s->done && s->alive;
    }
    std::weak_ptr<RoutineState> State() const { return state_; }

private:
    std::weak_ptr<RoutineState> state_;
};

/// Owns the frames of every started routine.
class RoutineRunner {
public:
    ~RoutineRunner();
    RoutineHandle Start(Routine routine, const Component* owner, std::weak_ptr<void> ownerToken);
    void Stop(const RoutineHandle& handle);
    void StopAllOwnedBy(const Component* owner);
    void StopAll();
    /// Frees the frames of routines that have ended.
    void Sweep();
    size_t RunningCount() const { return routines_.size(); }

private:
    void Free(RoutineState& s);
    std::vector<std::shared_ptr<RoutineState>> routines_;
};

} // namespace engine
