/*
 * Plays a recorded text log back on this object. Awake loads the trails and the states, and goes
 * on to StartPlayback only when at least one state was read. StartPlayback sets the trail once and
 * starts the Playback routine, which hands the states to LocalReplay::Play with ShowSprites as the
 * callback for their sprites.
 */
#include "game/ghosts/PositionReplayer.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/cosmetics/CosmeticNames.hpp"

namespace game {

using engine::Log;

void PositionReplayer::Awake() {
    spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    // Must come before StartPlayback, which searches this list for the recorded trail.
    availableTrails_ = CosmeticNames::LoadTrails();
    if (availableTrails_.empty()) {
        Log::Error("No PlayerTrails found in {0}!", CosmeticNames::kTrailsFolder);
    } else {
        Log::Info("Found {0} PlayerTrails.", availableTrails_.size());
    }
    if (!replayFile) {
        Log::Error("No replay file assigned!");
    } else {
        states_ = PlayerStateFiles::ReadTextLog(replayFile->text);
        Log::Info("Player, Costume, and PlayerTrail states loaded successfully.");
    }
    if (states_.empty()) {
        Log::Warning("No positions found in the replay file!");
        return;
    }
    StartPlayback();
}

// Needs at least one state, because front() on an empty list is undefined. The trail is taken from
// the first state alone, so a change of trail later in the log is not shown. A trail that is not
// found is logged and playback still starts.
void PositionReplayer::StartPlayback() {
    const std::string& name = states_.front().playerTrailName;
    Log::Info("Searching for PlayerTrail: {0} in {1} available trails.", name, availableTrails_.size());
    std::shared_ptr<const PlayerTrail> trail = LocalReplay::FindTrail(availableTrails_, name);
    if (trail) {
        Log::Info("Found PlayerTrail: {0}", name);
    } else {
        Log::Error("PlayerTrail '{0}' could not be found.", name);
    }
    if (trail && trailRenderer) {
        LocalReplay::ApplyTrail(*trailRenderer.Get(), trailEffect.Get(), *trail);
        Log::Info("Trail '{0}' has been set.", name);
    }
    StartRoutine(Playback());
}

// Skin and costume are handled separately. When a name finds no sprite or the renderer is missing,
// that renderer keeps both its sprite and its flip from before.
void PositionReplayer::ShowSprites(const PlayerState& state) {
    if (auto skin = LocalReplay::FindSprite(state.playerSpriteName); skin && spriteRenderer_) {
        spriteRenderer_->SetSprite(skin);
        spriteRenderer_->SetFlipX(state.playerFlipX);
    }
    if (auto costume = LocalReplay::FindSprite(state.costumeSpriteName); costume && costumeRenderer) {
        costumeRenderer->SetSprite(costume);
        costumeRenderer->SetFlipX(state.costumeFlipX);
    }
}

engine::Routine PositionReplayer::Playback() {
    // The callback captures this, so the routine must not run on after the component is gone.
    return LocalReplay::Play(transform(), states_, kSpeed, [this](const PlayerState& state) { ShowSprites(state); },
                             currentIndex_, finished_);
}

} // namespace game

DAYLILY_COMPONENT(game::PositionReplayer) {
    using T = game::PositionReplayer;
    d.Field("replayFile", &T::replayFile);
    d.Field("trailRenderer", &T::trailRenderer);
    d.Field("trailEffect", &T::trailEffect);
    d.Field("costumeRenderer", &T::costumeRenderer);
}
