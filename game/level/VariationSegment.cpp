/*
 * Switches off a segment's variants, then switches on one picked at random; an empty list is
 * logged and changes nothing.
 */
#include "game/level/VariationSegment.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Random.hpp"

namespace game {

void VariationSegment::ActivateRandomPrefab() {
    if (prefabs.empty()) {
        engine::Log::Warning("No prefabs assigned!");
        return;
    }
    for (auto& variant : prefabs)
        if (variant) variant->SetActive(false);
    // Missing entries count in the draw too, so it depends on the list's length alone.
    int r = engine::Random::Range(0, static_cast<int>(prefabs.size()));
    if (auto* chosen = prefabs[static_cast<size_t>(r)].Get()) chosen->SetActive(true);
}

} // namespace game

DAYLILY_COMPONENT(game::VariationSegment) { d.Field("prefabs", &game::VariationSegment::prefabs); }
