/*
 * Finds the trail and sprites that a replay names and puts a trail onto scene objects. A caller
 * looks the trail up first and hands the result on, since applying needs an existing trail while
 * the lookup may give null.
 */
#include "game/replay/LocalReplay.hpp"

#include "engine/render/TrailRenderer.hpp"
#include "game/player/PlayerTrail.hpp"
#include "game/replay/CosmeticNames.hpp"

namespace game {

// The match is exact, and the first of two equal names wins.
std::shared_ptr<const PlayerTrail> LocalReplay::FindTrail(const Trails& trails, std::string_view name) {
    for (const auto& [assetName, trail] : trails)
        if (assetName == name) return trail;
    return nullptr;
}

void LocalReplay::ApplyTrail(engine::GameObject& trailRenderer, engine::ParticleSystem* trailEffect,
                             const PlayerTrail& trail) {
    if (auto* ribbon = trailRenderer.GetComponent<engine::TrailRenderer>())
        ribbon->SetSharedMaterial(trail.trailBaseMaterial);
    trailRenderer.SetActive(true);
    // A trail without particles leaves the effect object as it was.
    if (trail.isUsingParticles && trailEffect) {
        trailEffect->SetTextureSheetTiles(trail.xSize, trail.ySize);
        trailEffect->SetSharedMaterial(trail.effectMaterial);
        trailEffect->gameObject()->SetActive(true);
    }
}

std::shared_ptr<const engine::Sprite> LocalReplay::FindSprite(std::string_view name) {
    return CosmeticNames::FindSprite(name);
}

} // namespace game
