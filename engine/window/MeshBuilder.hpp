#pragma once
// Turns draw commands into triangles for SDL_RenderGeometry, in the pixels of
// the frame (origin top-left, y down): the 1080 x 1920 logical screen, scaled
// by the frame's pixels per logical pixel when the frame is drawn at another
// size. No SDL state is touched, so the shapes can be checked without a window.
//
// The see-through circle of the ghost material ("_MaskRadius" > 0 around
// "_PlayerPosition", tinted by "_MaskColor") is approximated per vertex: a
// masked quad is cut into a 16 x 16 grid, and each vertex's colour is scaled
// towards the mask colour (rgb) and its alpha by the mask colour's alpha, fully
// inside 3/4 of the radius and fading out to the rim; the GPU interpolates in
// between. Only world-space sprite quads are masked (the effect is for objects
// in the level).

#include "engine/render/DrawList.hpp"

#include <SDL2/SDL_render.h>

#include <vector>

namespace engine {

/// From a command's space to frame pixels.
struct ViewTransform {
    DrawSpace space = DrawSpace::Screen;
    CameraView view; // for World
    /// Frame pixels per logical screen pixel (1: a 1080 x 1920 frame).
    float frameScale = 1.0f;

    static ViewTransform ForScreen(float frameScale = 1.0f) { return {DrawSpace::Screen, {}, frameScale}; }
    static ViewTransform ForCamera(const CameraView& view, float frameScale = 1.0f) {
        return {DrawSpace::World, view, frameScale};
    }
    /// The transform for a command in `space`, seen through `view` when in the world.
    static ViewTransform For(DrawSpace space, const CameraView& view, float frameScale = 1.0f) {
        return {space, view, frameScale};
    }

    SDL_FPoint ToFrame(Vec2 p) const;
    /// Frame pixels per unit of the command's space.
    float PixelsPerUnit() const;

private:
    // On the logical screen, before the frame's scale.
    SDL_FPoint ToLogical(Vec2 p) const;
    float LogicalPixelsPerUnit() const;
};

struct MaskEffect {
    bool active = false;
    Vec2 centre;
    float radius = 0.0f;
    Color tint{0, 0, 0, 0.5f};

    /// 1 fully inside, 0 outside the circle.
    float Weight(Vec2 worldPoint) const;
    Color Apply(Color c, Vec2 worldPoint) const;
};

struct Mesh {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    void Clear() {
        vertices.clear();
        indices.clear();
    }
};

class MeshBuilder {
public:
    /// A sprite quad; `textureSize` is the texture's pixel size (UVs), or 0 x 0
    /// for a plain colour quad.
    static void Sprite(const SpriteDraw& d, const ViewTransform& view, int textureWidth, int textureHeight,
                       const MaskEffect& mask, Mesh& out);
    /// A polyline of per-point widths and colours; u runs 0..1 along the length
    /// (a trail texture's strip), v across it.
    static void Line(const LineDraw& d, const ViewTransform& view, Mesh& out);
    /// A rectangle, stretched or nine-sliced.
    static void Rect(const RectDraw& d, const ViewTransform& view, int textureWidth, int textureHeight, Mesh& out);
    /// A text run's image of `width` x `height` font pixels.
    static void Text(const TextDraw& d, const ViewTransform& view, int width, int height, Mesh& out);

    /// The texture pixels a sprite command shows: its source, or the whole
    /// texture, cut to the command's tile.
    static PixelRect SourceOf(const SpriteDraw& d, int textureWidth, int textureHeight);
};

} // namespace engine
