#pragma once
// The rule of the components that live for the whole process: the first one
// created becomes the instance and its object survives every scene load; a
// later copy (each reload of the scene brings one) is switched off at once, so
// none of its parts wakes or sounds, and removed.
//
//   void AudioManager::Awake() {
//       if (!engine::ClaimProcessInstance(*this, instance_)) return;
//       ...
//   }

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace engine {

/// True when `self` is (now) the instance; false for a copy, which is on its way out.
template <typename T>
bool ClaimProcessInstance(T& self, Ref<T>& instance) {
    if (instance && instance.Get() != &self) {
        self.gameObject()->SetActive(false);
        Destroy(self.gameObject());
        return false;
    }
    instance = &self;
    DontDestroyOnLoad(self.gameObject());
    return true;
}

} // namespace engine
