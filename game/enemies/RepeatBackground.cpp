/*
 * Recycles a fixed set of tiles by position alone, keeping no state between frames. Tiles only
 * ever move towards greater x, so the backdrop does not refill behind a frog going back.
 */
#include "game/enemies/RepeatBackground.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace game {

void RepeatBackground::Update() {
    engine::GameObject* frog = player.Get();
    if (!frog) return;
    const float frogX = frog->transform().position().x;
    for (auto& entry : backgrounds) {
        engine::GameObject* tile = entry.Get();
        if (!tile) continue;
        engine::Vec3 p = tile->transform().position();
        // With width 20, spill 1 and the frog at x = 30, a tile at x = 8 moves (28 < 29) and one
        // at x = 9 stays.
        if (p.x + backgroundWidth >= frogX - spillOverAmount) continue;
        // The furthest tile, scanning from the first (the first of equals wins).
        engine::GameObject* furthest = nullptr;
        for (auto& other : backgrounds)
            if (engine::GameObject* o = other.Get())
                if (!furthest || o->transform().position().x > furthest->transform().position().x) furthest = o;
        // The search cannot come back empty, since the tile being moved is itself in the list.
        tile->transform().SetPosition({furthest->transform().position().x + backgroundWidth, p.y, p.z});
    }
}

} // namespace game

DAYLILY_COMPONENT(game::RepeatBackground) {
    d.Field("player", &game::RepeatBackground::player);
    d.Field("backgrounds", &game::RepeatBackground::backgrounds);
    d.Field("backgroundWidth", &game::RepeatBackground::backgroundWidth);
    d.Field("spillOverAmount", &game::RepeatBackground::spillOverAmount);
}
