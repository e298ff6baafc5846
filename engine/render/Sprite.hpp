#pragma once
// One sprite of a sprite sheet: a named rectangle of the sheet's texture with
// a pivot. Sprites are shared, immutable, and owned by their sheet; renderers
// hold them by shared pointer, so two references to the same sprite compare equal.

#include "engine/content/FieldCodec.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Vec4.hpp"

#include <memory>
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
    /// Nine-slice borders in pixels (x left, y bottom, z right, w top); all 0: none.
    Vec4 border;

    /// Width and height in world units at scale 1.
    Vec2 WorldSize() const {
        return {static_cast<float>(rect.width) / pixelsPerUnit,
                static_cast<float>(rect.height) / pixelsPerUnit};
    }
};

/// A sprite field in content names the sheet and the sprite as one path:
/// "Sprites/frog_green/frog_green_0" is the sprite "frog_green_0" of the sheet
/// "Sprites/frog_green". null: no sprite.
template <>
struct FieldCodec<std::shared_ptr<const Sprite>> {
    static std::string TypeName() { return "Sprite"; }
    static void Read(const JsonValue& json, std::shared_ptr<const Sprite>& out, const FieldReader& reader);
    static JsonValue Write(const std::shared_ptr<const Sprite>& value);
};

} // namespace engine
