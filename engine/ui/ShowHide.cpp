/*
 * Switches the target object on or off through two actions that content can bind; without a target
 * both do nothing.
 */
#include "engine/ui/ShowHide.hpp"

#include "engine/content/ComponentRegistry.hpp"

namespace engine {

void ShowHide::Show() {
    if (GameObject* o = target.Get()) o->SetActive(true);
}

void ShowHide::Hide() {
    if (GameObject* o = target.Get()) o->SetActive(false);
}

} // namespace engine

DAYLILY_COMPONENT(engine::ShowHide) {
    d.Field("target", &engine::ShowHide::target);
    d.Action("Show", &engine::ShowHide::Show);
    d.Action("Hide", &engine::ShowHide::Hide);
}
