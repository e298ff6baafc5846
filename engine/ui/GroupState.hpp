#pragma once
// What the canvas groups on an object and above it add up to (CanvasGroup.hpp).

namespace engine {

class GameObject;

struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    /// The state of `object` from its own groups and those of its parents.
    static GroupState Of(const GameObject& object);
    /// Applies the groups on one object over the state of its parent.
    GroupState Under(const GameObject& object) const;
};

} // namespace engine
