/*
 * Registers the group's settings under their field names, so content can set them; there is no
 * behaviour here.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/content/ComponentRegistry.hpp"

DAYLILY_COMPONENT(engine::CanvasGroup) {
    d.Field("alpha", &engine::CanvasGroup::alpha);
    d.Field("interactable", &engine::CanvasGroup::interactable);
    d.Field("blocksRaycasts", &engine::CanvasGroup::blocksRaycasts);
    d.Field("ignoreParentGroups", &engine::CanvasGroup::ignoreParentGroups);
}
