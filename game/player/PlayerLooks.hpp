#pragma once
// How the frog looks: the sprites in use, copied from the equipped skin and
// costume, chosen each frame by the body's velocity (or the success pose after
// a scored landing), and the equipped trail. It works on the frog's own
// fields, which the scene and the cosmetics screens set; it keeps only the
// success pose's frame count.

#include "engine/core/Vector.hpp"
#include "engine/render/Sprite.hpp"

#include <memory>

namespace game {

class PlayerMovement;

class PlayerLooks {
public:
    /// Frames the success pose is shown past its first: it lasts one frame more.
    static constexpr int kSuccessPoseFrames = 60;
    /// Vertical speed above which the frog shows its jump sprites, below which its fall sprites.
    static constexpr float kRiseSpeed = 1.0f;

    /// This frame's sprites for a body moving at `velocity`.
    void ChooseSprites(PlayerMovement& frog, engine::Vec2 velocity);
    /// Shows the success pose and counts its frame; false when no pose is on.
    bool ShowSuccessPose(PlayerMovement& frog);
    /// Copies the equipped skin's and costume's sprites into the ones in use; without a
    /// costume, blanks the costume's sprites only when `blankMissingCostume`.
    static void CopyLooks(PlayerMovement& frog, bool blankMissingCostume);
    /// Puts the equipped trail's materials on; never takes a trail off.
    static void ApplyTrail(PlayerMovement& frog);

private:
    static void Show(PlayerMovement& frog, const std::shared_ptr<const engine::Sprite>& skin,
                     const std::shared_ptr<const engine::Sprite>& costume);

    int successDelay_ = 0;
};

} // namespace game
