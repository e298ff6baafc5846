#pragma once
// What the two local replayers share: the trail set-up on the replaying
// object, where a sample's sprite is found, and the walk from sample to sample. Sprite and trail names come
// from a file, so they only ever resolve through the cosmetics registries
// (CosmeticNames), never as paths of their own.

#include "engine/core/GameObject.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "game/ghosts/PlayerStateData.hpp"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace game {

struct PlayerTrail;

class LocalReplay {
public:
    using Trails = std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>>;

    /// The trail whose asset name is exactly `name`; null when there is none.
    static std::shared_ptr<const PlayerTrail> FindTrail(const Trails& trails, std::string_view name);
    /// The trail renderer takes the trail's material and is switched on; a
    /// trail with particles also sets up and switches on the effect.
    static void ApplyTrail(engine::GameObject& trailRenderer, engine::ParticleSystem* trailEffect,
                           const PlayerTrail& trail);
    /// A skin or costume sprite by its recorded name; null when not found.
    static std::shared_ptr<const engine::Sprite> FindSprite(std::string_view name);
    /// Moves `mover` from sample to sample, one segment per pair, each taking its recorded time divided by
    /// `speed` and advancing by the frame time; `showSprites` runs as a segment begins and `currentIndex`
    /// names the sample it begins at. A segment of no length is an instant step. The walk ends on the last
    /// sample's position, sets `finished` and logs "Replay finished.". `states` must hold a sample, and it,
    /// `mover` and the two counters must outlive the routine (they are the replayer's own).
    static engine::Routine Play(engine::Transform& mover, const std::vector<PlayerState>& states, float speed,
                                std::function<void(const PlayerState&)> showSprites, int& currentIndex,
                                bool& finished);
};

} // namespace game
