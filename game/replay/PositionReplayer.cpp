/*
 * Plays a recorded run back on this object. Awake loads the trails and the recorded states, then
 * StartPlayback applies the trail named by the first state and starts the Playback routine. That
 * routine walks the states in pairs, sets the sprites at the start of a pair and moves the object
 * in a straight line between the two positions, one step a frame. It reads states_ across frames,
 * so the list must stay unchanged while it runs.
 */
#include "game/replay/PositionReplayer.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Waits.hpp"
#include "game/player/PlayerTrail.hpp"
#include "game/replay/CosmeticNames.hpp"

#include <algorithm>

namespace game {

using engine::Log;

namespace {
// Frame times summed in floats come out a hair short of a segment recorded
// as whole frames; without this allowance such a segment would take one
// frame more than it lasted.
constexpr float kFrameSlack = 1e-4f;
} // namespace

void PositionReplayer::Awake() {
    spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>();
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
    // A missing file and a file without states both end here. StartPlayback reads the first state
    // and Playback the last, so neither may run on an empty list.
    if (states_.empty()) {
        Log::Warning("No positions found in the replay file!");
        return;
    }
    StartPlayback();
}

void PositionReplayer::StartPlayback() {
    const std::string& name = states_.front().playerTrailName;
    Log::Info("Searching for PlayerTrail: {0} in {1} available trails.", name, availableTrails_.size());
    std::shared_ptr<const PlayerTrail> trail = LocalReplay::FindTrail(availableTrails_, name);
    if (trail) {
        Log::Info("Found PlayerTrail: {0}", name);
    } else {
        Log::Error("PlayerTrail '{0}' could not be found.", name);
    }
    // A trail that was not found costs only the trail; the playback below starts either way.
    if (trail && trailRenderer) {
        LocalReplay::ApplyTrail(*trailRenderer.Get(), trailEffect.Get(), *trail);
        Log::Info("Trail '{0}' has been set.", name);
    }
    StartRoutine(Playback());
}

// A name without a sprite leaves the renderer's current sprite and flip untouched, so skin and
// costume can change independently.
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
    const std::size_t count = states_.size();
    currentIndex_ = 0;
    // Adding one on the left, not subtracting it from the unsigned count, avoids a wrap at zero. A
    // single state skips the loop and goes straight to the final position.
    while (static_cast<std::size_t>(currentIndex_) + 1 < count) {
        const PlayerState& from = states_[static_cast<std::size_t>(currentIndex_)];
        const PlayerState& to = states_[static_cast<std::size_t>(currentIndex_) + 1];
        ShowSprites(from);
        const float duration = (to.timestamp - from.timestamp) / kSpeed;
        // A segment of no length is an instant step: nothing to divide by.
        float elapsed = 0.0f;
        // Five frames of 0.02 s may sum to just under 0.1; with the slack the segment ends at
        // 0.0999, so no sixth frame is spent on it.
        while (duration > 0.0f && elapsed < duration - kFrameSlack) {
            const float t = std::clamp(elapsed / duration, 0.0f, 1.0f);
            transform().SetPosition(from.position + (to.position - from.position) * t);
            co_await engine::NextFrame();
            elapsed += engine::Time::deltaTime();
        }
        ++currentIndex_;
    }
    // The loop stops short of a segment's end, so the last recorded position has to be set here.
    transform().SetPosition(states_.back().position);
    finished_ = true;
    Log::Info("Replay finished.");
}

} // namespace game

DAYLILY_COMPONENT(game::PositionReplayer) {
    using T = game::PositionReplayer;
    d.Field("replayFile", &T::replayFile);
    d.Field("trailRenderer", &T::trailRenderer);
    d.Field("trailEffect", &T::trailEffect);
    d.Field("costumeRenderer", &T::costumeRenderer);
}
