#pragma once
// Draws a DrawList into the current render target (the frame: the 1080 x 1920
// logical screen, or that screen scaled to another size, PaintTarget): the
// frame is cleared to black, then each camera pass is cleared to its
// background (when it clears) and its world commands drawn, in the list's
// sorted order; overlay commands last. Text is rasterised at the size it
// shows in the frame. Materials: "_HueShift" picks a
// hue-turned copy of the texture, "_MaskRadius" > 0 makes a sprite quad
// see-through around "_PlayerPosition" (MeshBuilder.hpp).

#include "engine/render/DrawList.hpp"
#include "engine/render/Screen.hpp"
#include "engine/window/FontCache.hpp"
#include "engine/window/MeshBuilder.hpp"
#include "engine/window/TextureCache.hpp"

#include <SDL2/SDL_render.h>

namespace engine {

/// The frame a list is painted into.
struct PaintTarget {
    int width = Screen::width;
    int height = Screen::height;
    /// Frame pixels per logical screen pixel.
    float scale = 1.0f;

    /// The logical screen scaled to `scale`, its size rounded to whole pixels.
    static PaintTarget Scaled(float scale);
};

class DrawListPainter {
public:
    DrawListPainter(SDL_Renderer* renderer, TextureCache& textures, FontCache& fonts)
        : renderer_(renderer), textures_(textures), fonts_(fonts) {}

    void Paint(const DrawList& list, const PaintTarget& target = {});

private:
    void ClearPass(const CameraView& view);
    void Draw(const DrawCommand& command, const ViewTransform& view);
    void DrawSprite(const SpriteDraw& d, const ViewTransform& view);
    void DrawLine(const LineDraw& d, const ViewTransform& view);
    void DrawRect(const RectDraw& d, const ViewTransform& view);
    void DrawText(const TextDraw& d, const ViewTransform& view);
    void SetClip(const std::optional<engine::DrawRect>& clip, DrawSpace space);
    const TextureCache::Texture* TextureFor(const std::string& texture, const Material* material);
    void Submit(SDL_Texture* texture);

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    FontCache& fonts_;
    Mesh mesh_;
    PaintTarget target_;
};

} // namespace engine
