#pragma once
// How a suspended coroutine is resumed later: its handle plus an optional guard.
// A guarded resumption whose guard has expired is not resumed: the routine was
// stopped, or the component that owns the async operation was destroyed.

#include <coroutine>
#include <memory>

namespace engine {

struct Resumption {
    std::coroutine_handle<> handle;
    std::weak_ptr<void> guard;
    bool guarded = false;
    /// Frames nobody else owns (async tasks) are freed when their guard expires;
    /// routine frames are freed by the scheduler that owns them.
    bool destroyOnExpire = false;

    bool Expired() const { return guarded && guard.expired(); }

    void Run() const {
        if (!handle) return;
        if (Expired()) {
            if (destroyOnExpire) handle.destroy();
            return;
        }
        handle.resume();
    }
};

/// The resumption for a coroutine of any promise type: engine promise types
/// say how they are guarded; other coroutines are resumed unguarded.
template <typename Promise>
Resumption MakeResumption(std::coroutine_handle<Promise> h) {
    if constexpr (requires { h.promise().MakeResumption(h); }) {
        return h.promise().MakeResumption(h);
    } else {
        return Resumption{h, {}, false, false};
    }
}

} // namespace engine
