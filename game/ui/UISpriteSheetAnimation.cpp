/*
 * Registers the component on its engine base, adding no fields.
 */
#include "game/ui/UISpriteSheetAnimation.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::UISpriteSheetAnimation) { d.Base<engine::SpriteFrameAnimation>(); }
