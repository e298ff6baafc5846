/*
 * Picks random cosmetics, puts them in the frog's equipped slots and then has the frog apply them.
 */
#include "game/player/RandomizePlayerClothes.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/util/Random.hpp"

namespace game {

namespace {
// Returns a pointer to the entry so that null can mean an empty list. The upper bound has to be
// exclusive: three items give Range(0, 3) and indices 0 to 2.
template <typename T>
const std::shared_ptr<const T>* Pick(const std::vector<std::shared_ptr<const T>>& items) {
    if (items.empty()) return nullptr;
    return &items[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(items.size())))];
}
} // namespace

void RandomizePlayerClothes::RandomizeSkin() {
    PlayerMovement* frog = player.Get();
    if (!frog) return;
    if (auto* skin = Pick(rdskin)) frog->playerGetSkin = *skin;
    if (auto* costume = Pick(rdcostume)) frog->playerGetCostune = *costume;
    if (auto* trail = Pick(rdtrail)) frog->pTrail = *trail;
    // Needed because the assignments above change only the equipped assets, not the sprites in
    // use.
    frog->UpdateSkins();
}

} // namespace game

DAYLILY_COMPONENT(game::RandomizePlayerClothes) {
    d.Field("player", &game::RandomizePlayerClothes::player);
    d.Field("rdskin", &game::RandomizePlayerClothes::rdskin);
    d.Field("rdcostume", &game::RandomizePlayerClothes::rdcostume);
    d.Field("rdtrail", &game::RandomizePlayerClothes::rdtrail);
    d.Action("RandomizeSkin", &game::RandomizePlayerClothes::RandomizeSkin);
}
