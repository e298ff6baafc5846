/*
 * Builds one PlayerState from the scene objects a caller passes in. Take first brings the caller's
 * currentPlayerTrail up to date, then reads the clock, the position and both renderers, and lastly
 * has TrailName turn the trail into a name. Between calls the sampler itself keeps only the list
 * of known trails.
 */
#include "game/ghosts/PlayerStateSampler.hpp"

#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Sprite.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/cosmetics/CosmeticNames.hpp"

namespace game {

namespace {

std::string SpriteName(const engine::SpriteRenderer* r) { return r && r->sprite() ? r->sprite()->name : std::string(); }

} // namespace

PlayerState PlayerStateSampler::Take(const engine::Transform& at, PlayerMovement* player,
                                     const engine::SpriteRenderer* skin, const engine::SpriteRenderer* costume,
                                     std::shared_ptr<const PlayerTrail>& currentPlayerTrail) {
    if (player && player->pTrail) currentPlayerTrail = player->pTrail;
    PlayerState state;
    state.timestamp = engine::Time::time();
    state.position = at.position();
    state.playerSpriteName = SpriteName(skin);
    state.playerFlipX = skin && skin->flipX();
    state.costumeSpriteName = SpriteName(costume);
    state.costumeFlipX = costume && costume->flipX();
    state.playerTrailName = TrailName(currentPlayerTrail);
    return state;
}

// Trails are matched by pointer, not by content, so a trail gets its name only when it is the very
// object LoadTrails returned. The list is loaded at the first trail that is not null and reused
// after that.
std::string PlayerStateSampler::TrailName(const std::shared_ptr<const PlayerTrail>& trail) {
    if (!trail) return CosmeticNames::kNoTrail;
    if (!trailsLoaded_) {
        trails_ = CosmeticNames::LoadTrails();
        trailsLoaded_ = true;
    }
    for (const auto& [name, known] : trails_)
        if (known == trail) return name;
    // A trail that is no asset of the trails folder could not be found again by a replay.
    return CosmeticNames::kNoTrail;
}

} // namespace game
