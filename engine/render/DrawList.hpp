#pragma once
// The draw contract between the engine's components and the window: one list
// of commands per frame, emptied at the frame's start and filled during
// OnRender (RenderSystem for cameras and world renderers, then its DrawSources
// such as the UI's canvases), then read by the window, which only draws it.
// Headless runs build the same list and draw nothing.
//
// Coordinate spaces (DrawSpace):
//   World  - world units, y up, seen through the camera the command names
//            (DrawKey::camera, an index into DrawList::cameras).
//   Screen - the logical screen: 1080 x 1920 logical pixels (Screen.hpp),
//            origin at the BOTTOM-LEFT corner, x right, y up. The window scales
//            the logical screen to its real size, so a command never sees
//            device pixels. Input positions use the same space.
//
// Order: every command has a DrawKey; the window draws in ascending key order:
//   1. stage: World before Overlay (UI canvases are always on top);
//   2. World: camera pass (cameras sorted by depth, low first; each camera's
//      pass starts with its clear), then sorting layer, then order in layer,
//      then the larger view depth first (farther behind);
//      Overlay: canvas sort order (layer), then order within the canvas;
//   3. ties keep the order of submission (DrawList::Add numbers each command).
// Overlay commands are drawn in Screen space whatever their `space` says.
//
// Materials: a command's material is read by the window for two effects,
// "_HueShift" and the see-through circle ("_MaskRadius", "_PlayerPosition",
// "_MaskColor"; Material.hpp). Without a material a command draws plainly.
//
// Textures are asset paths relative to the assets folder without extension
// ("Sprites/frog_green" is assets/Sprites/frog_green.png); source rectangles are
// in texture pixels from the image's TOP-LEFT corner (as sheet files store
// them). An empty texture means a plain colour fill; kParticleTexture is a
// soft round dot the window makes itself (particles without a texture).

#include "engine/core/Color.hpp"
#include "engine/core/Vector.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

class Material;

enum class DrawSpace { World, Screen };

inline constexpr const char* kParticleTexture = "@particle";
enum class DrawStage { World = 0, Overlay = 1 };

/// A rectangle by its bottom-left corner and size (y up), in the space of its use.
struct DrawRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    constexpr bool operator==(const DrawRect&) const = default;
};

/// A rectangle of texture pixels from the image's top-left corner.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0; // 0: the whole texture
    int height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
    bool IsWhole() const { return width <= 0 || height <= 0; }
};

struct DrawKey {
    DrawStage stage = DrawStage::World;
    int camera = 0;     // World: index into DrawList::cameras
    int layer = 0;      // World: sorting layer; Overlay: canvas sort order
    int order = 0;      // World: order in layer; Overlay: order within the canvas
    float depth = 0.0f; // World: distance in front of the camera (larger draws first)
    uint64_t sequence = 0; // set by DrawList::Add
};

/// How a camera sees the world for one pass (a copy of the Camera's state).
struct CameraView {
    Vec2 position;             // world position of the view's centre
    float orthographicSize = 5.0f; // half the view height in world units
    float z = -10.0f;          // the camera's world z (depth of objects = z - this)
    bool clearSolid = true;    // clear to `background` before the pass; else draw over
    Color background{0.19f, 0.30f, 0.47f, 1.0f};
    int cullingMask = -1;      // layers seen (bit i for layer i)
};

/// A textured (or plain) quad: sprites, particles, rotated UI images.
struct SpriteDraw {
    DrawSpace space = DrawSpace::World;
    std::string texture;  // asset path; empty: a plain colour quad
    PixelRect source;     // part of the texture
    Vec2 position;        // where the pivot lands
    Vec2 size;            // full width and height in the command's space
    Vec2 pivot{0.5f, 0.5f}; // fractions of the size from the bottom-left
    float rotation = 0.0f;  // degrees, counter-clockwise about the pivot
    Color color = Color::White();
    bool flipX = false; // mirror the image about the vertical line through the pivot
    bool flipY = false; // mirror it about the horizontal line through the pivot
    /// Texture-sheet tiles: the source is cut into tilesX columns by tilesY rows
    /// and tile `tile` (row by row from the top-left) is drawn. 1 x 1: the source.
    int tilesX = 1;
    int tilesY = 1;
    int tile = 0;
    std::shared_ptr<const Material> material; // null: the default sprite material
    std::optional<DrawRect> clip; // Screen space only: draw inside this rectangle
};

/// A polyline: line renderers and trails. Per-point colour and width, so both
/// a two-colour line and a gradient trail fit.
struct LineDraw {
    DrawSpace space = DrawSpace::World;
    std::vector<Vec2> points;
    std::vector<Color> colors; // one per point
    std::vector<float> widths; // one per point, full width in the command's space
    bool loop = false;
    std::shared_ptr<const Material> material;
    std::optional<DrawRect> clip;
};

/// An axis-aligned rectangle: UI panels and images, plain or nine-sliced.
struct RectDraw {
    DrawSpace space = DrawSpace::Screen;
    DrawRect rect;
    std::string texture; // empty: a plain fill of `color`
    PixelRect source;
    /// Nine-slice borders in texture pixels (left, bottom, right, top); all 0:
    /// the texture is stretched. Borders keep their pixel size times `borderScale`.
    float borderLeft = 0.0f, borderBottom = 0.0f, borderRight = 0.0f, borderTop = 0.0f;
    float borderScale = 1.0f;
    Color color = Color::White();
    std::shared_ptr<const Material> material;
    std::optional<DrawRect> clip;
};

/// One line of text already laid out by the UI (measured by the Font of the
/// same file at the same pixel size, which also draws it). `position` is the
/// TOP-LEFT corner of the run's box, whose height is the font's height
/// (FontPixelMetrics::height) times `scale`. `scale` is the command space's
/// units per font pixel: 1 on the logical screen; a world-space canvas gives
/// world units per pixel.
struct TextDraw {
    DrawSpace space = DrawSpace::Screen;
    std::string text; // UTF-8, one line (no line feeds)
    std::string fontPath; // a font file path
    int pixelSize = 32;
    Color color = Color::Black();
    Vec2 position;
    float scale = 1.0f;
    std::optional<DrawRect> clip;
};

using DrawCommandData = std::variant<SpriteDraw, LineDraw, RectDraw, TextDraw>;

struct DrawCommand {
    DrawKey key;
    DrawCommandData data;
};

class DrawList {
public:
    /// Forgets the last frame's commands and cameras.
    void Clear();

    /// Adds a camera pass; returns its index for DrawKey::camera. Passes are
    /// drawn in the order added (RenderSystem adds cameras by depth).
    int AddCamera(const CameraView& view);
    const std::vector<CameraView>& cameras() const { return cameras_; }

    /// Adds a command; its sequence number keeps submission order among equal keys.
    void Add(DrawKey key, DrawCommandData data);
    /// World command seen by camera pass `camera`.
    void AddWorld(int camera, int layer, int order, float depth, DrawCommandData data);
    /// A world command for every camera pass that sees objects of `objectLayer`
    /// (its culling mask), at the depth of world z `worldZ` in front of each.
    /// World-space UI uses this; it adds nothing when no camera sees the layer.
    void AddWorldForEachCamera(int objectLayer, int layer, int order, float worldZ,
                               const DrawCommandData& data);
    /// Overlay (UI) command of the canvas with sort order `canvasOrder`.
    void AddOverlay(int canvasOrder, int order, DrawCommandData data);

    const std::vector<DrawCommand>& commands() const { return commands_; }
    size_t size() const { return commands_.size(); }
    bool empty() const { return commands_.empty(); }

    /// The commands in drawing order (see the top of this file).
    std::vector<const DrawCommand*> Sorted() const;

private:
    std::vector<CameraView> cameras_;
    std::vector<DrawCommand> commands_;
    uint64_t nextSequence_ = 0;
};

/// True when a should be drawn before b.
bool DrawsBefore(const DrawKey& a, const DrawKey& b);

} // namespace engine
