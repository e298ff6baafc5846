#include "game/backend/DayManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"

namespace game {

void DayManager::StartRun() {
    // A date left from an earlier run must never be compared with this run's end.
    dateWhenRunStarted.clear();
    engine::Log::Warning(
        "Run start date not fetched: the cloud function service is not connected, so the run has no server date.");
}

} // namespace game

DAYLILY_COMPONENT(game::DayManager) {}
