#pragma once
// A small pool of pickup particle effects (one in the scene). The copies are
// made once, switched off, and handed out in turn whether or not they are
// still playing, so a burst of pickups reuses the oldest effect instead of
// creating new objects.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Template.hpp"

#include <vector>

namespace game {

class PoolManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The effect to copy, and how many copies (set before the pool wakes).
    engine::TemplateRef particlePrefab;
    int poolSize = 5;

    /// The next copy in turn (null when the pool is empty).
    engine::GameObject* GetParticle();
    /// Switches `particle` (one of the pool's) off after `seconds`; handing it
    /// out again before then restarts the wait.
    void SwitchOffLater(engine::GameObject& particle, float seconds);

    const std::vector<engine::Ref<engine::GameObject>>& particles() const { return particlePool_; }

    void Awake() override;

private:
    engine::Routine SwitchOff(engine::Ref<engine::GameObject> particle, float seconds);

    std::vector<engine::Ref<engine::GameObject>> particlePool_;
    std::vector<engine::RoutineHandle> switchOffs_; // one per copy
    int currentIndex_ = 0;
};

} // namespace game
