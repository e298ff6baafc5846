/*
 * Plays an installed recording without being told to: Awake gathers the renderer, the trails and
 * the parsed states, sets up the first trail and starts the routine. LocalReplay::Play does the
 * moving and calls back into ShowSprites. If trails or states are missing, Awake returns early, no
 * routine starts and finished() stays false.
 */
#include "game/ghosts/PositionReplayerJSON.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "game/cosmetics/PlayerTrail.hpp"
#include "game/cosmetics/CosmeticNames.hpp"

namespace game {

using engine::Log;

void PositionReplayerJSON::Awake() {
    spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
    availableTrails_ = CosmeticNames::LoadTrails();
    if (availableTrails_.empty()) {
        Log::Error("No PlayerTrails found in {0}!", CosmeticNames::kTrailsFolder);
        return;
    }
    if (!replayFile) {
        Log::Error("No replay file assigned!");
    } else {
        data_ = PlayerStateFiles::ReadJsonLog(replayFile->text);
        if (!data_.states.empty()) {
            Log::Info("Player states loaded successfully from JSON.");
        } else {
            Log::Error("No valid data found in the JSON file.");
        }
    }
    // Also reached without a replay file, since data_ is then still empty; the log shows both
    // messages in that case.
    if (data_.states.empty()) {
        Log::Warning("No positions found in the replay file!");
        return;
    }
    const std::string& name = data_.states.front().playerTrailName;
    std::shared_ptr<const PlayerTrail> trail = LocalReplay::FindTrail(availableTrails_, name);
    if (!trail) Log::Error("PlayerTrail '{0}' could not be found.", name);
    // A missing trail or renderer does not stop the replay; the object then moves without a trail
    // set up here.
    if (trail && trailRenderer) LocalReplay::ApplyTrail(*trailRenderer.Get(), trailEffect.Get(), *trail);
    StartRoutine(Playback());
}

// Skin and costume are handled independently. One that can't be shown leaves its renderer's sprite
// and flip as they were, and there is no empty costume to fall back on.
void PositionReplayerJSON::ShowSprites(const PlayerState& state) {
    if (auto skin = LocalReplay::FindSprite(state.playerSpriteName); skin && spriteRenderer_) {
        spriteRenderer_->SetSprite(skin);
        spriteRenderer_->SetFlipX(state.playerFlipX);
        Log::Info("Player sprite '{0}' loaded and set.", state.playerSpriteName);
    } else {
        Log::Error("Failed to load player sprite '{0}'.", state.playerSpriteName);
    }
    if (auto costume = LocalReplay::FindSprite(state.costumeSpriteName); costume && costumeRenderer) {
        costumeRenderer->SetSprite(costume);
        costumeRenderer->SetFlipX(state.costumeFlipX);
        Log::Info("Costume sprite '{0}' loaded and set.", state.costumeSpriteName);
    } else {
        Log::Error("Failed to load costume sprite '{0}'.", state.costumeSpriteName);
    }
}

engine::Routine PositionReplayerJSON::Playback() {
    // The factor 1 keeps recorded durations, so stamps half a second apart take half a second. The
    // callback captures this, so the component must outlive the routine.
    return LocalReplay::Play(transform(), data_.states, 1.0f, [this](const PlayerState& state) { ShowSprites(state); },
                             currentIndex_, finished_);
}

} // namespace game

DAYLILY_COMPONENT(game::PositionReplayerJSON) {
    using T = game::PositionReplayerJSON;
    d.Field("replayFile", &T::replayFile);
    d.Field("trailRenderer", &T::trailRenderer);
    d.Field("trailEffect", &T::trailEffect);
    d.Field("costumeRenderer", &T::costumeRenderer);
}
