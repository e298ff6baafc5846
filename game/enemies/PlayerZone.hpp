#pragma once
// How the props' trigger zones recognise the frog: by the tag "Player" on the
// object of the collider that entered.

#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody2D.hpp"

namespace game {

inline bool IsPlayer(const engine::Collider& other) {
    return other.gameObject() && other.gameObject()->CompareTag("Player");
}

/// The object that moves with the collider: its body's object when it has
/// one (a collider on a child of the frog still carries the whole frog).
inline engine::GameObject* MovingObject(const engine::Collider& other) {
    if (engine::Rigidbody2D* body = other.attachedRigidbody()) return body->gameObject();
    return other.gameObject();
}

} // namespace game
