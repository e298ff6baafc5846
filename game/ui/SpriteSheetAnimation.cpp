/*
 * Registers the component on its engine base, adding no fields.
 */
#include "game/ui/SpriteSheetAnimation.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::SpriteSheetAnimation) { d.Base<engine::SpriteFrameAnimation>(); }
