/*
 * Registers the component's one field, `collection`, under its own name.
 */
#include "game/level/SegmentData.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::SegmentData) { d.Field("collection", &game::SegmentData::collection); }
