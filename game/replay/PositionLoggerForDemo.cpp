/*
 * Registers the component with its recording switch as a named field.
 */
#include "game/replay/PositionLoggerForDemo.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(game::PositionLoggerForDemo) { d.Field("isSaving", &game::PositionLoggerForDemo::isSaving); }
