#include "game/run/SessionHandler.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::SessionHandler) {
    d.Field("purse", &game::SessionHandler::purse);
    d.Field("gameoverscreen", &game::SessionHandler::gameoverscreen);
}
