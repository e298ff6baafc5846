#include "game/replay/ReplayManagerCloud.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

void ReplayManagerCloud::Awake() {
    if (!instance_) instance_ = this;
}

void ReplayManagerCloud::StartReplays() {
    // No ghosts are loaded yet; loading and playback come with the ghost records.
    engine::Log::Info("Starting all replays");
}

} // namespace game

DAYLILY_COMPONENT(game::ReplayManagerCloud) {}
