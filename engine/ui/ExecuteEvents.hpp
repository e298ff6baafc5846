#pragma once
// Sending a pointer event to the components that handle it (PointerHandlers.hpp).

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <exception>
#include <vector>

namespace engine {

class ExecuteEvents {
public:
    /// True when the object has an enabled, active component with handler H.
    template <typename H>
    static bool CanHandle(const GameObject& object) {
        for (const auto& c : object.components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) return true;
        return false;
    }

    /// The first object from `start` up through its parents that handles H; null if none.
    template <typename H>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* o = start; o; o = o->parent())
            if (CanHandle<H>(*o)) return o;
        return nullptr;
    }

    /// Calls `call(handler)` on every handler H of `target`; false when it has none.
    /// A handler that throws is logged; the others still run.
    template <typename H, typename F>
    static bool Execute(GameObject* target, F&& call) {
        if (!target) return false;
        // Handlers may add or destroy components: call through references taken first.
        std::vector<Ref<Component>> handlers;
        for (const auto& c : target->components())
            if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled()) handlers.emplace_back(c.get());
        for (const auto& ref : handlers) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            try {
                call(*dynamic_cast<H*>(c));
            } catch (const std::exception& e) {
                Log::Error("Exception in a pointer handler of {0}: {1}", target->name(), e.what());
            } catch (...) {
                Log::Error("Unknown exception in a pointer handler of {0}.", target->name());
            }
        }
        return !handlers.empty();
    }

    /// Execute on GetEventHandler<H>(start); returns the object that took it (null if none).
    template <typename H, typename F>
    static GameObject* ExecuteHierarchy(GameObject* start, F&& call) {
        GameObject* target = GetEventHandler<H>(start);
        if (target) Execute<H>(target, call);
        return target;
    }
};

} // namespace engine
