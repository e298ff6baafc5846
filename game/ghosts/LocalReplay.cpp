/*
 * Holds the stateless helpers behind a local replay: name lookups, trail set-up and the routine
 * that walks the samples. The walk keeps its position in the caller's index and finished flag, so
 * the caller can follow it from outside.
 */
#include "game/ghosts/LocalReplay.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Waits.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/cosmetics/CosmeticNames.hpp"

#include <algorithm>

namespace game {
namespace {
// Frame times summed in floats come out a hair short of a segment recorded
// as whole frames; without this allowance such a segment would take one
// frame more than it lasted.
constexpr float kFrameSlack = 1e-4f;
} // namespace

std::shared_ptr<const PlayerTrail> LocalReplay::FindTrail(const Trails& trails, std::string_view name) {
    for (const auto& [assetName, trail] : trails)
        if (assetName == name) return trail;
    return nullptr;
}

void LocalReplay::ApplyTrail(engine::GameObject& trailRenderer, engine::ParticleSystem* trailEffect,
                             const PlayerTrail& trail) {
    // An object without a trail renderer component is still switched on below.
    if (auto* ribbon = trailRenderer.GetComponent<engine::TrailRenderer>())
        ribbon->SetSharedMaterial(trail.trailBaseMaterial);
    trailRenderer.SetActive(true);
    // For a trail without particles the effect is left as it was, not switched off.
    if (trail.isUsingParticles && trailEffect) {
        trailEffect->SetTextureSheetTiles(trail.xSize, trail.ySize);
        trailEffect->SetSharedMaterial(trail.effectMaterial);
        trailEffect->gameObject()->SetActive(true);
    }
}

std::shared_ptr<const engine::Sprite> LocalReplay::FindSprite(std::string_view name) {
    return CosmeticNames::FindSprite(name);
}

engine::Routine LocalReplay::Play(engine::Transform& mover, const std::vector<PlayerState>& states, float speed,
                                  std::function<void(const PlayerState&)> showSprites, int& currentIndex,
                                  bool& finished) {
    currentIndex = 0;
    // Adding 1 to the index, rather than taking 1 from size(), avoids unsigned wrap-around on an
    // empty list. A single sample skips the loop and is simply placed.
    while (static_cast<std::size_t>(currentIndex) + 1 < states.size()) {
        // These references are held across waits, so the list must not be changed while the walk
        // runs.
        const PlayerState& from = states[static_cast<std::size_t>(currentIndex)];
        const PlayerState& to = states[static_cast<std::size_t>(currentIndex) + 1];
        showSprites(from);
        // Timestamps 1.0 and 1.5 at speed 2 give 0.25 seconds. Samples out of time order give a
        // negative duration and are stepped over like those of no length.
        const float duration = (to.timestamp - from.timestamp) / speed;
        // A segment of no length is an instant step: nothing to divide by.
        float elapsed = 0.0f;
        while (duration > 0.0f && elapsed < duration - kFrameSlack) {
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            mover.SetPosition(from.position + (to.position - from.position) * t);
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
        }
        // No wait happens here, so the next segment sets its own start position in the same frame.
        // Its clock starts from zero: at 0.1 seconds a frame, a 0.25 second segment takes three
        // frames.
        ++currentIndex;
    }
    // The loop stops short of the last sample, so its position is set here; showSprites is not
    // called for it.
    mover.SetPosition(states.back().position);
    finished = true;
    engine::Log::Info("Replay finished.");
}

} // namespace game
