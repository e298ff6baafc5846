/*
 * Swaps the home door's sprite for the closed one and registers that as an action; an unset door
 * is skipped, and repeated calls change nothing more.
 */
#include "game/metagame/MetaManager.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace game {

void MetaManager::ShutTheDoor() {
    if (engine::SpriteRenderer* door = player_home_door.Get()) door->SetSprite(closed_door);
}

} // namespace game

DAYLILY_COMPONENT(game::MetaManager) {
    using M = game::MetaManager;
    d.Field("player_home_door", &M::player_home_door);
    d.Field("open_door", &M::open_door);
    d.Field("closed_door", &M::closed_door);
    d.Action("ShutTheDoor", &M::ShutTheDoor);
}
