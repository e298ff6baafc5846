#pragma once
// What a graphic needs to turn itself into draw commands: where its canvas
// puts world points (the logical screen for screen-space canvases, the world
// for world-space ones), the alpha of the groups above it, the clip of the
// masks above it.

#include "engine/core/Color.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/DrawList.hpp"

#include <optional>

namespace engine {

class Canvas;

struct UIDrawContext {
    DrawSpace space = DrawSpace::Screen;
    const Canvas* canvas = nullptr; // the root canvas
    float alpha = 1.0f;             // canvas groups
    std::optional<DrawRect> clip;   // masks (screen space)

    /// A world point in the command's space.
    Vec2 ToTarget(Vec3 world) const;
};

} // namespace engine
