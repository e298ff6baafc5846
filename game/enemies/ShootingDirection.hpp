#pragma once
// The way a dispenser's arrow flies, in world axes.

#include "engine/content/EnumNames.hpp"
#include "engine/core/Vector.hpp"

namespace game {

enum class ShootingDirection { right = 0, left = 1, up = 2, down = 3 };

/// The unit world vector of a direction.
constexpr engine::Vec2 DirectionVector(ShootingDirection direction) {
    switch (direction) {
    case ShootingDirection::left: return {-1.0f, 0.0f};
    case ShootingDirection::up: return {0.0f, 1.0f};
    case ShootingDirection::down: return {0.0f, -1.0f};
    case ShootingDirection::right: break;
    }
    return {1.0f, 0.0f};
}

} // namespace game

DAYLILY_ENUM_NAMES(game::ShootingDirection, {"right", game::ShootingDirection::right},
                   {"left", game::ShootingDirection::left}, {"up", game::ShootingDirection::up},
                   {"down", game::ShootingDirection::down})
