#pragma once
// The profile's parts stand on the hub's object; each finds the part it works
// with there on first use, and adds it when the object has none, so a part
// made on its own (in a test, say) still has what it needs.

#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

/// The component T on `self`'s object, kept in `slot` once looked up.
template <typename T>
T& ComponentBeside(const engine::Component& self, engine::Ref<T>& slot) {
    if (!slot) {
        slot = self.gameObject()->GetComponent<T>();
        if (!slot) slot = self.gameObject()->AddComponent<T>();
    }
    return *slot.Get();
}

} // namespace game
