#pragma once
// The frog as the profile's dressing (CosmeticsDresser) sees it: a choice or
// the saved selection dresses it. The frog sits above the profile, so the
// dresser's reference is to this face, which the frog takes on. It is a
// component because the scene binds the reference.

#include "engine/core/Component.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"

#include <memory>

namespace game {

class CosmeticsWearer : public engine::Component {
public:
    // The equipped assets; worn once UpdateSkins runs.
    virtual void WearSkin(std::shared_ptr<const PlayerSprite> skin) = 0;
    virtual void WearCostume(std::shared_ptr<const PlayerSprite> costume) = 0;
    virtual void WearTrail(std::shared_ptr<const PlayerTrail> trail) = 0;
    /// Plays the change-of-clothes smoke from its start.
    virtual void RestartSmoke() = 0;
    /// Copies the equipped assets into the sprites in use and applies the trail.
    virtual void UpdateSkins() = 0;
};

} // namespace game
