#pragma once
// A control's event (a button's click, a slider's new value): actions set in
// content, then listeners added by code, called in that order by Invoke.
//
//   ListenerId id = button->onClick.AddListener([this] { Close(); });
//   button->onClick.RemoveListener(id);
//   button->onClick.RemoveAllListeners();   // code's listeners; content's stay
//
// Invoke calls the listeners there were when it began: a listener that adds
// or removes listeners changes the next Invoke, not this one. A listener that
// throws is logged and the others still run.

#include "engine/content/ActionBinding.hpp"
#include "engine/core/Log.hpp"

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using ListenerId = uint64_t;

template <typename... Args>
class UIEvent {
public:
    using Listener = std::function<void(Args...)>;

    /// Adds a listener; the id removes it again. An empty function is not added (id 0).
    ListenerId AddListener(Listener listener) {
        if (!listener) return 0;
        ListenerId id = ++lastId_;
        listeners_.push_back({id, std::move(listener)});
        return id;
    }
    /// False when no listener has that id (already removed, or never added).
    bool RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
            if (it->id == id) {
                listeners_.erase(it);
                return true;
            }
        return false;
    }
    /// Removes every listener added by code; the actions set in content stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }

    /// Actions set in content (read from the control's content field).
    std::vector<ActionBinding> persistentCalls;

    void Invoke(Args... args) const {
        auto calls = persistentCalls;
        auto listeners = listeners_;
        for (const auto& call : calls) Guard([&] { call.Invoke(); });
        for (const auto& entry : listeners) Guard([&] { entry.listener(args...); });
    }

private:
    template <typename F>
    static void Guard(F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            Log::Error("Exception in a UI event listener: {0}", e.what());
        } catch (...) {
            Log::Error("Unknown exception in a UI event listener.");
        }
    }

    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Entry> listeners_;
    ListenerId lastId_ = 0;
};

} // namespace engine
