#pragma once
// One sprite of a sprite sheet: a named rectangle of the sheet's texture with
// a pivot. Sprites are shared, immutable, and owned by their sheet; renderers
// hold them by shared pointer, so two references to the same sprite compare equal.

#include "engine/core/Vector.hpp"
#include "engine/render/DrawList.hpp"

#include <string>

namespace engine {

struct Sprite {
    std::string name;
    /// Asset path of the sheet (and of its texture), e.g. "Sprites/frog_green".
    std::string sheetPath;
    /// Pixels of the texture, from its top-left corner.
    PixelRect rect;
    /// Fractions of the rect from its bottom-left corner.
    Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 100.0f;

    /// Width and height in world units at scale 1.
    Vec2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

} // namespace engine
