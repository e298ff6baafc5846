#pragma once
// What the physics world keeps for one Rigidbody2D (engine-internal).

#include "engine/core/Vector.hpp"
#include "engine/physics/RigidbodyType2D.hpp"

#include <box2d/box2d.h>

#include <vector>

namespace engine {
class Rigidbody2D;
}

namespace engine::physics_detail {

struct ColliderRecord;

struct BodyRecord {
    Rigidbody2D* rb = nullptr;
    b2Body* body = nullptr;
    /// The component is enabled on an object active in the hierarchy.
    bool active = false;

    // The field values the body was last given (changes are applied at the next step).
    float mass = -1.0f;
    float linearDamping = -1.0f;
    float gravityScale = -1.0f;
    bool massDirty = true;

    // The object's pose and the body's pose at the last sync, to tell who moved.
    Vec2 transformPos;
    float transformRot = 0.0f;
    b2Vec2 bodyPos{0.0f, 0.0f};
    float bodyAngle = 0.0f;

    std::vector<ColliderRecord*> colliders;
    int depth = 0; // scratch: hierarchy depth, for writing parents back first
};

} // namespace engine::physics_detail
