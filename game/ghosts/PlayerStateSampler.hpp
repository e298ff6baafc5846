#pragma once
// What the local replay loggers take at each sample: the logger object's
// position, the skin and costume renderers' sprite names and flips, the trail
// and the game clock. The trail is the controller's equipped one when it has
// one; otherwise the trail taken before stays.

#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ghosts/PlayerStateData.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Transform;
}

namespace game {

class PlayerMovement;
struct PlayerTrail;

class PlayerStateSampler {
public:
    PlayerState Take(const engine::Transform& at, PlayerMovement* player, const engine::SpriteRenderer* skin,
                     const engine::SpriteRenderer* costume, std::shared_ptr<const PlayerTrail>& currentPlayerTrail);

private:
    /// The trail's asset name in the trails folder, or "None".
    std::string TrailName(const std::shared_ptr<const PlayerTrail>& trail);

    std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> trails_;
    bool trailsLoaded_ = false;
};

} // namespace game
