#pragma once

namespace engine {

/// Dynamic bodies are moved by forces, gravity and contacts; kinematic ones
/// only by their velocity or their transform and push dynamic bodies without
/// being pushed; static ones never move by themselves.
enum class RigidbodyType2D { Dynamic, Kinematic, Static };

/// Force: applied over the next physics step (scaled by its length).
/// Impulse: an instant change of momentum (velocity += impulse / mass).
enum class ForceMode2D { Force, Impulse };

} // namespace engine
