/*
 * Registers the item id component and its one field with the engine.
 */
#include "game/store/InventoryItemMetadata.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::InventoryItemMetadata) { d.Field("ItemId", &game::InventoryItemMetadata::ItemId); }
