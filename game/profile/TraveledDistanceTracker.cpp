/*
 * Measures a run as the frog's x offset from a recorded start and shows it each frame. Awake or
 * ResetDistance records the start, Update derives the distance from it, and the two save methods
 * store what Update computed last, so they have to run before ResetDistance sets it to zero.
 */
#include "game/profile/TraveledDistanceTracker.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Transform.hpp"
#include "engine/util/Mathf.hpp"
#include "engine/util/PlayerPrefs.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace game {

using engine::PlayerPrefs;

void TraveledDistanceTracker::Awake() {
    if (!player) {
        engine::Log::Error("Player reference is not assigned in the DistanceTracker script!");
        return;
    }
    // The frog stands at its home when the scene starts.
    const engine::Vec3 p = player->transform().position();
    startingPosition_ = {p.x, p.y};
    distanceTraveled_ = 0.0f;
}

void TraveledDistanceTracker::Update() {
    if (!player) return;
    // Worked out afresh from the current position, not added up, so moving back lowers it: from a
    // start of 2, x = 7.5 gives 5.5 and x = 1 gives 0.
    distanceTraveled_ = std::max(0.0f, player->transform().position().x - startingPosition_.x);
    ShowDistance();
}

void TraveledDistanceTracker::ShowDistance() {
    if (engine::Text* label = distanceText.Get()) label->text = fmt::format("Distance: {0:.2f} m", distanceTraveled_);
}

void TraveledDistanceTracker::SaveLastRunDistance() {
    PlayerPrefs::SetFloat(kLastRunDistanceKey, distanceTraveled_);
    PlayerPrefs::Save();
}

void TraveledDistanceTracker::SaveIntoTotalDistanceOnDeath() {
    // Each call adds the whole distance again, so calling it twice for one run counts that run
    // twice.
    const float total = PlayerPrefs::GetFloat(kTotalTraveledDistanceKey, 0.0f) +
                        engine::Mathf::RoundHalfEven(distanceTraveled_);
    PlayerPrefs::SetFloat(kTotalTraveledDistanceKey, total);
    PlayerPrefs::Save();
}

void TraveledDistanceTracker::ResetDistance() {
    if (player) {
        const engine::Vec3 p = player->transform().position();
        startingPosition_ = {p.x, p.y};
    }
    distanceTraveled_ = 0.0f;
    if (engine::Text* label = distanceText.Get()) label->text = "Distance: 0.00 m";
}

} // namespace game

DAYLILY_COMPONENT(game::TraveledDistanceTracker) {
    d.Field("player", &game::TraveledDistanceTracker::player);
    d.Field("distanceText", &game::TraveledDistanceTracker::distanceText);
    d.Action("ResetDistance", &game::TraveledDistanceTracker::ResetDistance);
}
