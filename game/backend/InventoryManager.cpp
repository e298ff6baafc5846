#include "game/backend/InventoryManager.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::InventoryManager) {}
