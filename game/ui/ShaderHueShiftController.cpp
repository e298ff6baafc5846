/*
 * Moves a value by speed times frame time, writes it to the material and turns round at the
 * bounds. Without a material nothing advances.
 */
#include "game/ui/ShaderHueShiftController.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"
#include "engine/util/Mathf.hpp"


namespace game {

void ShaderHueShiftController::Step(float dt) {
    if (!targetMaterial) return;
    hueShift_ = engine::Mathf::Clamp(hueShift_ + hueShiftSpeed * dt, minHueShift, maxHueShift);
    targetMaterial->SetFloat("_HueShift", hueShift_);
    // The clamp lands exactly on a bound, so these comparisons catch an overshoot: 0.98 + 0.1 *
    // 0.5 gives 1.03, is cut to 1.0, and the speed becomes -0.1.
    if (hueShift_ <= minHueShift || hueShift_ >= maxHueShift) hueShiftSpeed = -hueShiftSpeed;
}

void ShaderHueShiftController::Update() { Step(engine::Time::deltaTime()); }

} // namespace game

DAYLILY_COMPONENT(game::ShaderHueShiftController) {
    d.Field("targetMaterial", &game::ShaderHueShiftController::targetMaterial);
    d.Field("hueShiftSpeed", &game::ShaderHueShiftController::hueShiftSpeed);
    d.Field("minHueShift", &game::ShaderHueShiftController::minHueShift);
    d.Field("maxHueShift", &game::ShaderHueShiftController::maxHueShift);
}
