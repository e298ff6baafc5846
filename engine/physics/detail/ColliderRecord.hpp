#pragma once
// What the physics world keeps for one collider (engine-internal).

#include "engine/core/Vector.hpp"
#include "engine/physics/ColliderShape.hpp"
#include "engine/physics/detail/BodyRecord.hpp"
#include "engine/physics/detail/ShapeFrame.hpp"

#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

namespace engine {
class Collider;
class GameObject;
} // namespace engine

namespace engine::physics_detail {

struct ColliderRecord {
    Collider* collider = nullptr;
    /// Never reused, so recorded contact events can name a collider that has gone.
    uint32_t id = 0;
    /// The component is enabled on an object active in the hierarchy.
    bool active = false;

    // Which body the fixtures hang on: a Rigidbody2D's, or a static one of its own.
    bool bound = false;
    BodyRecord* attached = nullptr;
    b2Body* ownBody = nullptr;
    uint64_t bindGeneration = 0;
    GameObject* parentAtBind = nullptr;
    Vec2 transformPos; // own static body: the object's pose at the last sync
    float transformRot = 0.0f;

    // The shape the fixtures were built from.
    std::vector<b2Fixture*> fixtures;
    bool built = false;
    ColliderShape builtShape;
    ShapeFrame builtFrame;
    bool builtTrigger = false;

    b2Body* Body() const { return attached ? attached->body : ownBody; }
};

} // namespace engine::physics_detail
