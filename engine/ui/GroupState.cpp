/*
 * Combines canvas groups from the root down to an object: alphas multiply, and the two flags stay
 * true only while each applied group agrees.
 */
#include "engine/ui/GroupState.hpp"

#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>
#include <vector>

namespace engine {

GroupState GroupState::Under(const GameObject& object) const {
    GroupState s = *this;
    for (auto* g : object.GetComponents<CanvasGroup>()) {
        if (!g->enabled()) continue;
        // Drops all that was gathered so far, including earlier groups on this same object.
        if (g->ignoreParentGroups) s = GroupState{};
        s.alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        s.interactable = s.interactable && g->interactable;
        s.blocksRaycasts = s.blocksRaycasts && g->blocksRaycasts;
    }
    return s;
}

GroupState GroupState::Of(const GameObject& object) {
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o; o = o->parent()) chain.push_back(o);
    GroupState s;
    // Root first, so that a reset discards only what lies above it.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) s = s.Under(**it);
    return s;
}

} // namespace engine
