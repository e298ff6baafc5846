#pragma once
// One trail behind the frog: the ribbon's material and, for trails that also
// sparkle, the particle sheet and its material.

#include "engine/render/Material.hpp"

#include <memory>

namespace game {

struct PlayerTrail {
    /// The trail's index in the trails table; equipping stores this number, so it must equal the index.
    int Id = 0;
    std::shared_ptr<engine::Material> trailBaseMaterial;
    /// The trail also emits particles.
    bool isUsingParticles = false;
    /// Columns and rows of the particle texture sheet.
    int xSize = 1;
    int ySize = 1;
    std::shared_ptr<engine::Material> effectMaterial;
};

} // namespace game
