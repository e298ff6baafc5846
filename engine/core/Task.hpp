#pragma once
// Asynchronous operations on C++20 coroutines.
//
//   Task<int> LoadCount();                   // a coroutine: co_await inside, co_return a value
//   Task<void> t = DoThings();               // starts at once and runs to its first wait
//   int n = co_await LoadCount();            // inside another coroutine: waits, rethrows failures
//
// A task starts when called (it need not be awaited); continuations always run
// on the main thread through the scheduler, never from inside the call that
// completed the task. Awaiting a finished task continues at the scheduler's
// next drain, within the same frame. A failure that nobody awaits is logged
// when the last reference to the task goes, never lost and never fatal.
//
// A task that is a member function of a scene object or component is bound to
// its lifetime: once the object is freed, the task is not resumed again.

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Resumption.hpp"
#include "engine/core/Scheduler.hpp"

#include <concepts>
#include <coroutine>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// The message of a caught failure ("unknown exception" for one that is not a std::exception).
std::string DescribeException(const std::exception_ptr& e);

namespace detail {

using engine::DescribeException;

struct TaskStateBase {
    bool done = false;
    bool observed = false;
    std::exception_ptr error;
    std::vector<Resumption> continuations;

    TaskStateBase() = default;
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    ~TaskStateBase() {
        if (error && !observed) Log::Error("Unobserved exception in an async task: {0}", DescribeException(error));
    }

    void Finish() {
        done = true;
        auto waiting = std::move(continuations);
        continuations.clear();
        for (auto& r : waiting) Scheduler::Current().Post(std::move(r));
    }
    void Fail(std::exception_ptr e) {
        error = std::move(e);
        Finish();
    }
    void AddContinuation(Resumption r) {
        if (done) {
            Scheduler::Current().Post(std::move(r));
        } else {
            continuations.push_back(std::move(r));
        }
    }
};

template <typename T>
struct TaskState : TaskStateBase {
    std::optional<T> value;
};

template <>
struct TaskState<void> : TaskStateBase {};

/// Promise parts shared by Task<T> and Task<void>.
template <typename T>
struct TaskPromiseBase {
    std::shared_ptr<TaskState<T>> state = std::make_shared<TaskState<T>>();
    std::weak_ptr<void> owner;
    bool hasOwner = false;

    TaskPromiseBase() = default;
    // A member coroutine of an engine object: bind the task to that object's life.
    // (Tested by expression, not by base class: a lambda's closure type is
    // still incomplete inside its own body.)
    template <typename Self, typename... Args>
        requires requires(Self& s) {
            { s.LifeToken() } -> std::same_as<std::weak_ptr<void>>;
        }
    explicit TaskPromiseBase(Self& self, Args&&...) : owner(self.LifeToken()), hasOwner(true) {}

    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_never final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { state->Fail(std::current_exception()); }

    template <typename P>
    Resumption MakeResumption(std::coroutine_handle<P> h) const {
        return Resumption{h, owner, hasOwner, true};
    }
};

} // namespace detail

template <typename T = void>
class Task;

template <typename T>
class TaskCompletionSource;

/// Awaiting a task's shared state: registers the continuation, returns the value.
template <typename T>
struct TaskAwaiter {
    std::shared_ptr<detail::TaskState<T>> state;

    bool await_ready() const noexcept { return false; }
    template <typename P>
    void await_suspend(std::coroutine_handle<P> h) {
        state->AddContinuation(MakeResumption(h));
    }
    T await_resume() {
        state->observed = true;
        if (state->error) std::rethrow_exception(state->error);
        if constexpr (!std::is_void_v<T>) return *state->value;
    }
};

template <typename T>
class Task {
public:
    struct promise_type : detail::TaskPromiseBase<T> {
        using detail::TaskPromiseBase<T>::TaskPromiseBase;
        Task get_return_object() { return Task(this->state); }
        template <typename U>
        void return_value(U&& v) {
            this->state->value.emplace(std::forward<U>(v));
            this->state->Finish();
        }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> s) : state_(std::move(s)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    /// The value of a finished task (rethrows its failure). Marks the failure as seen.
    const T& Result() const {
        Check();
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
        return *state_->value;
    }
    /// Marks a failure as handled without awaiting (fire-and-forget callers that log it themselves).
    std::exception_ptr Error() const {
        if (!state_) return nullptr;
        state_->observed = true;
        return state_->error;
    }

    TaskAwaiter<T> operator co_await() const& { Check(); return {state_}; }

private:
    void Check() const {
        if (!state_) throw std::logic_error("Awaiting an empty task.");
    }
    std::shared_ptr<detail::TaskState<T>> state_;
};

template <>
class Task<void> {
public:
    struct promise_type : detail::TaskPromiseBase<void> {
        using detail::TaskPromiseBase<void>::TaskPromiseBase;
        Task get_return_object() { return Task(this->state); }
        void return_void() { this->state->Finish(); }
    };

    Task() = default;
    explicit Task(std::shared_ptr<detail::TaskState<void>> s) : state_(std::move(s)) {}

    bool IsValid() const { return state_ != nullptr; }
    bool IsCompleted() const { return state_ && state_->done; }
    bool IsFaulted() const { return state_ && state_->done && state_->error; }
    void Result() const {
        Check();
        state_->observed = true;
        if (state_->error) std::rethrow_exception(state_->error);
    }
    std::exception_ptr Error() const {
        if (!state_) return nullptr;
        state_->observed = true;
        return state_->error;
    }

    TaskAwaiter<void> operator co_await() const& { Check(); return {state_}; }

private:
    void Check() const {
        if (!state_) throw std::logic_error("Awaiting an empty task.");
    }
    std::shared_ptr<detail::TaskState<void>> state_;
};

/// A task completed by hand, once. Later completions are ignored (TrySet* tell).
template <typename T = void>
class TaskCompletionSource {
public:
    TaskCompletionSource() : state_(std::make_shared<detail::TaskState<T>>()) {}

    Task<T> GetTask() const { return Task<T>(state_); }
    bool IsCompleted() const { return state_->done; }

    template <typename U = T>
        requires(!std::is_void_v<U>)
    bool TrySetResult(U value) {
        if (state_->done) return false;
        state_->value.emplace(std::move(value));
        state_->Finish();
        return true;
    }
    template <typename U = T>
        requires(std::is_void_v<U>)
    bool TrySetResult() {
        if (state_->done) return false;
        state_->Finish();
        return true;
    }
    template <typename... A>
    void SetResult(A&&... a) {
        TrySetResult(std::forward<A>(a)...);
    }
    bool TrySetException(std::exception_ptr e) {
        if (state_->done) return false;
        state_->Fail(std::move(e));
        return true;
    }
    void SetException(std::exception_ptr e) { TrySetException(std::move(e)); }

private:
    std::shared_ptr<detail::TaskState<T>> state_;
};

/// A task that is already finished with a value.
template <typename T>
Task<T> FromResult(T value) {
    TaskCompletionSource<T> tcs;
    tcs.SetResult(std::move(value));
    return tcs.GetTask();
}

inline Task<void> CompletedTask() {
    TaskCompletionSource<void> tcs;
    tcs.SetResult();
    return tcs.GetTask();
}

/// Waits for every task; then rethrows the first failure, if any.
Task<void> WaitAll(std::vector<Task<void>> tasks);

template <typename T>
Task<std::vector<T>> WaitAll(std::vector<Task<T>> tasks) {
    std::vector<T> results;
    std::exception_ptr first;
    for (auto& t : tasks) {
        try {
            results.push_back(co_await t);
        } catch (...) {
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
    co_return results;
}

/// Starts a task and logs its failure, for callers that never await it.
void FireAndForget(Task<void> task, std::string what);

} // namespace engine
