#include "game/run/GameOverScript.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::GameOverScript) {}
