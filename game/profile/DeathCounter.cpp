/*
 * Keeps the death count in the device preferences. No method holds a copy, so the static
 * CountDeath and a component in the scene work on the same number.
 */
#include "game/profile/DeathCounter.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/TraveledDistanceTracker.hpp"

namespace game {

using engine::PlayerPrefs;

void DeathCounter::Awake() {
    if (!PlayerPrefs::HasKey(kDeathCounterKey)) PlayerPrefs::SetInt(kDeathCounterKey, 0);
}

void DeathCounter::CountDeath() {
    // A missing key counts as 0, so the first death is stored as 1 even if Awake never ran.
    const int deaths = PlayerPrefs::GetInt(kDeathCounterKey, 0) + 1;
    PlayerPrefs::SetInt(kDeathCounterKey, deaths);
    PlayerPrefs::Save();
    engine::Log::Info("Player Deaths: {0}", deaths);
}

int DeathCounter::GetDeathCount() const { return PlayerPrefs::GetInt(kDeathCounterKey, 0); }

DeviceCounterValues DeathCounter::ReadReportValues() {
    DeviceCounterValues values;
    values.deaths = PlayerPrefs::GetInt(kDeathCounterKey, 0);
    // Without the key the distance stays empty, which keeps it apart from a stored distance of 0.
    if (PlayerPrefs::HasKey(TraveledDistanceTracker::kLastRunDistanceKey))
        values.distance = PlayerPrefs::GetFloat(TraveledDistanceTracker::kLastRunDistanceKey, 0.0f);
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::DeathCounter) {}
