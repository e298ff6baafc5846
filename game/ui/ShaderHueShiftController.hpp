#pragma once
// Swings the "_HueShift" of a material back and forth between two bounds.
// The material is the shared asset, so every object drawn with it shifts
// together.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/Material.hpp"

#include <memory>

namespace game {

class ShaderHueShiftController : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::shared_ptr<engine::Material> targetMaterial;
    /// Change per second; its sign flips at each bound.
    float hueShiftSpeed = 0.1f;
    float minHueShift = 0.0f;
    float maxHueShift = 1.0f;

    float HueShift() const { return hueShift_; }

    /// One frame's step of `dt` seconds (Update calls it with the frame time).
    void Step(float dt);
    void Update() override;

private:
    float hueShift_ = 0.0f;
};

} // namespace game
