/*
 * Registers the clipping component, which has no fields to fill.
 */
#include "engine/ui/RectMask2D.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(engine::RectMask2D) {}
