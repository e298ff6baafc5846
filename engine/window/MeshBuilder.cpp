/*
 * Each shape appends vertices and index triples to the caller's Mesh without clearing it, so
 * several commands can share one mesh; indices therefore count from the number of vertices found
 * on entry. Positions are worked out in the command's own y-up space and go through
 * ViewTransform::ToFrame last, which flips y. For images, texture coordinates are fractions of the
 * texture with v running down from the top.
 */
#include "engine/window/MeshBuilder.hpp"

#include "engine/render/Screen.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

SDL_Color ToSdl(Color c) {
    auto b = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// Texture coordinate (in texels) of fraction f across a span of texels:
// filtering reads around each coordinate, so the edges are kept half a texel
// in and never blend with what lies next to the span in the sheet.
float Inset(int start, int length, float f) {
    // A 16-texel span starting at 32 runs from 32.5 to 47.5; a single texel has only its centre to
    // sample.
    if (length <= 1) return start + 0.5f;
    return start + 0.5f + f * (length - 1);
}

void Quad(Mesh& out, int a, int b, int c, int d) {
    // a b on top, d c below (any winding: SDL draws both).
    out.indices.insert(out.indices.end(), {a, b, c, a, c, d});
}

} // namespace

// World points are taken relative to the camera, scaled and moved to the screen's centre before y
// is flipped. With orthographicSize 5 a unit is 192 pixels, so a point one unit right of and one
// above the camera lands at (732, 768).
SDL_FPoint ViewTransform::ToLogical(Vec2 p) const {
    if (space == DrawSpace::Screen) return {p.x, static_cast<float>(Screen::height) - p.y};
    float ppu = LogicalPixelsPerUnit();
    float x = (p.x - view.position.x) * ppu + Screen::width * 0.5f;
    float y = (p.y - view.position.y) * ppu + Screen::height * 0.5f;
    return {x, static_cast<float>(Screen::height) - y};
}

float ViewTransform::LogicalPixelsPerUnit() const {
    if (space == DrawSpace::Screen) return 1.0f;
    // orthographicSize is half the visible height, hence the factor 2; the lower bound keeps a
    // zero or negative size from dividing by zero or mirroring the picture.
    return static_cast<float>(Screen::height) / (2.0f * std::max(view.orthographicSize, 1e-4f));
}

// Scaled afterwards, and not at all for a logical frame, so that frame draws
// exactly as it always has.
SDL_FPoint ViewTransform::ToFrame(Vec2 p) const {
    SDL_FPoint f = ToLogical(p);
    if (frameScale != 1.0f) f = {f.x * frameScale, f.y * frameScale};
    return f;
}

float ViewTransform::PixelsPerUnit() const {
    float ppu = LogicalPixelsPerUnit();
    return frameScale != 1.0f ? ppu * frameScale : ppu;
}

float MaskEffect::Weight(Vec2 p) const {
    if (!active || radius <= 0.0f) return 0.0f;
    float d = Vec2::Distance(p, centre);
    float inner = radius * 0.75f;
    if (d <= inner) return 1.0f;
    if (d >= radius) return 0.0f;
    // With radius 4 the fade runs from distance 3 to 4: at 3.5 both t and the weight are 0.5. The
    // cubic flattens at both ends, so the fade starts and stops without a crease.
    float t = (radius - d) / (radius - inner);
    return t * t * (3.0f - 2.0f * t);
}

Color MaskEffect::Apply(Color c, Vec2 p) const {
    float w = Weight(p);
    if (w <= 0.0f) return c;
    // The tint multiplies, it does not replace: weight 1 gives value * toward, and weight 0.5 with
    // toward 0.5 gives value * 0.75.
    auto mix = [w](float value, float toward) { return value * (1.0f + (toward - 1.0f) * w); };
    return {mix(c.r, tint.r), mix(c.g, tint.g), mix(c.b, tint.b), mix(c.a, tint.a)};
}

PixelRect MeshBuilder::SourceOf(const SpriteDraw& d, int tw, int th) {
    PixelRect src = d.source.IsWhole() ? PixelRect{0, 0, tw, th} : d.source;
    int tx = std::max(1, d.tilesX), ty = std::max(1, d.tilesY);
    if (tx == 1 && ty == 1) return src;
    // The double modulo wraps negative tiles too: in a 4 x 2 sheet tile -1 becomes 7, column 3 of
    // the lower row. Tiles count from the top left, as texture rows do.
    int tile = ((d.tile % (tx * ty)) + tx * ty) % (tx * ty);
    int col = tile % tx, row = tile / tx;
    // Integer division leaves any remainder unused at the right and bottom: 100 pixels in 3
    // columns give 33 each.
    int w = src.width / tx, h = src.height / ty;
    return {src.x + col * w, src.y + row * h, w, h};
}

void MeshBuilder::Sprite(const SpriteDraw& d, const ViewTransform& view, int tw, int th, const MaskEffect& mask,
                         Mesh& out) {
    bool textured = tw > 0 && th > 0;
    PixelRect src = textured ? SourceOf(d, tw, th) : PixelRect{};
    bool masked = mask.active && d.space == DrawSpace::World;
    int n = masked ? 16 : 1;
    float a = d.rotation * std::numbers::pi_v<float> / 180.0f;
    float ca = std::cos(a), sa = std::sin(a);
    int base = static_cast<int>(out.vertices.size());
    for (int j = 0; j <= n; ++j) {
        float t = static_cast<float>(j) / n; // 0 at the image's bottom
        for (int i = 0; i <= n; ++i) {
            float s = static_cast<float>(i) / n; // 0 at the image's left
            float lx = (s - d.pivot.x) * d.size.x;
            float ly = (t - d.pivot.y) * d.size.y;
            // Mirroring after the pivot is subtracted and before the rotation turns the sprite
            // over about its pivot, along its own axes.
            if (d.flipX) lx = -lx;
            if (d.flipY) ly = -ly;
            Vec2 world{d.position.x + lx * ca - ly * sa, d.position.y + lx * sa + ly * ca};
            SDL_Vertex v;
            v.position = view.ToFrame(world);
            v.color = ToSdl(masked ? mask.Apply(d.color, world) : d.color);
            v.tex_coord = textured ? SDL_FPoint{Inset(src.x, src.width, s) / tw, Inset(src.y, src.height, 1.0f - t) / th}
                                   : SDL_FPoint{0, 0};
            out.vertices.push_back(v);
        }
    }
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i) {
            int bottomLeft = base + j * (n + 1) + i;
            int topLeft = bottomLeft + (n + 1);
            Quad(out, topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
}

void MeshBuilder::Line(const LineDraw& d, const ViewTransform& view, Mesh& out) {
    size_t count = d.points.size();
    // Fewer than two points, or arrays of different lengths, draw nothing; the code below relies
    // on this when it indexes m - 2.
    if (count < 2 || d.colors.size() != count || d.widths.size() != count) return;
    std::vector<Vec2> pts = d.points;
    std::vector<Color> colors = d.colors;
    std::vector<float> widths = d.widths;
    if (d.loop) {
        pts.push_back(pts.front());
        colors.push_back(colors.front());
        widths.push_back(widths.front());
    }
    size_t m = pts.size();
    std::vector<float> along(m, 0.0f);
    for (size_t i = 1; i < m; ++i) along[i] = along[i - 1] + Vec2::Distance(pts[i - 1], pts[i]);
    // When all points coincide the length is 0; dividing by 1 instead keeps u at 0 rather than
    // NaN.
    float total = along.back() > 0.0f ? along.back() : 1.0f;

    auto segmentNormal = [&](size_t i) { // of the segment i -> i + 1
        Vec2 dir = (pts[i + 1] - pts[i]).Normalized();
        return Vec2{-dir.y, dir.x};
    };
    int base = static_cast<int>(out.vertices.size());
    for (size_t i = 0; i < m; ++i) {
        Vec2 normal;
        // In a loop the first and last points are the same place, so both take the average of the
        // first and closing segments' normals to line up the strip's ends.
        if (i == 0)
            normal = d.loop ? (segmentNormal(0) + segmentNormal(m - 2)).Normalized() : segmentNormal(0);
        else if (i == m - 1)
            normal = d.loop ? (segmentNormal(0) + segmentNormal(m - 2)).Normalized() : segmentNormal(m - 2);
        else
            normal = (segmentNormal(i - 1) + segmentNormal(i)).Normalized();
        // Where the line doubles straight back the two normals cancel out; the previous segment's
        // normal stands in, or the strip would shrink to zero width there.
        if (normal.SqrLength() == 0.0f) normal = i > 0 ? segmentNormal(i - 1) : Vec2{0, 1};
        // Widen the joint so the two edges keep their width, but not past twice (sharp turns).
        Vec2 ref = i < m - 1 ? segmentNormal(i) : segmentNormal(m - 2);
        float cosine = std::fabs(Vec2::Dot(normal, ref));
        // A right-angle turn puts the joint's normal 45 degrees off, so cosine is 0.707 and the
        // factor 1.414; from 0.5 downwards it stays at 2.
        float miter = cosine > 0.5f ? 1.0f / cosine : 2.0f;
        Vec2 offset = normal * (widths[i] * 0.5f * miter);
        SDL_Color c = ToSdl(colors[i]);
        float u = along[i] / total;
        out.vertices.push_back({view.ToFrame(pts[i] + offset), c, {u, 0.0f}});
        out.vertices.push_back({view.ToFrame(pts[i] - offset), c, {u, 1.0f}});
    }
    for (size_t i = 0; i + 1 < m; ++i) {
        int k = base + static_cast<int>(i) * 2;
        Quad(out, k, k + 2, k + 3, k + 1);
    }
}

void MeshBuilder::Rect(const RectDraw& d, const ViewTransform& view, int tw, int th, Mesh& out) {
    bool textured = tw > 0 && th > 0;
    PixelRect src = textured ? (d.source.IsWhole() ? PixelRect{0, 0, tw, th} : d.source) : PixelRect{};
    float bl = d.borderLeft, bb = d.borderBottom, br = d.borderRight, bt = d.borderTop;
    bool sliced = textured && (bl > 0 || bb > 0 || br > 0 || bt > 0);
    SDL_Color c = ToSdl(d.color);
    int base = static_cast<int>(out.vertices.size());
    if (!sliced) {
        Vec2 corners[4] = {{d.rect.x, d.rect.y + d.rect.height},
                           {d.rect.x + d.rect.width, d.rect.y + d.rect.height},
                           {d.rect.x + d.rect.width, d.rect.y},
                           {d.rect.x, d.rect.y}};
        SDL_FPoint uv[4] = {{0, 0}, {1, 1}, {1, 1}, {0, 1}};
        if (textured) {
            float u0 = Inset(src.x, src.width, 0) / tw, u1 = Inset(src.x, src.width, 1) / tw;
            float v0 = Inset(src.y, src.height, 0) / th, v1 = Inset(src.y, src.height, 1) / th;
            uv[0] = {u0, v0};
            uv[1] = {u1, v0};
            uv[2] = {u1, v1};
            uv[3] = {u0, v1};
        }
        for (int i = 0; i < 4; ++i) out.vertices.push_back({view.ToFrame(corners[i]), c, uv[i]});
        Quad(out, base, base + 1, base + 2, base + 3);
        return;
    }
    // Borders keep their size (times borderScale) unless the rectangle is too small for them.
    float scale = d.borderScale;
    // Borders of 20 + 20 at scale 1 in a rectangle 30 wide get the factor 0.75, so each is 15 and
    // they meet without overlapping. Each axis shrinks on its own.
    float sx = (bl + br) * scale > d.rect.width && bl + br > 0 ? d.rect.width / (bl + br) : scale;
    float sy = (bb + bt) * scale > d.rect.height && bb + bt > 0 ? d.rect.height / (bb + bt) : scale;
    float xs[4] = {d.rect.x, d.rect.x + bl * sx, d.rect.x + d.rect.width - br * sx, d.rect.x + d.rect.width};
    float ys[4] = {d.rect.y, d.rect.y + bb * sy, d.rect.y + d.rect.height - bt * sy, d.rect.y + d.rect.height};
    // Only the outer edges are inset: at the inner cuts the texels on both sides belong to the
    // same image, so blending across them brings in nothing foreign.
    float us[4] = {Inset(src.x, src.width, 0), src.x + bl, src.x + src.width - br, Inset(src.x, src.width, 1)};
    // Texture rows run down from the top: the rectangle's bottom is the source's last row.
    float vs[4] = {Inset(src.y, src.height, 1), src.y + src.height - bb, src.y + bt, Inset(src.y, src.height, 0)};
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            out.vertices.push_back({view.ToFrame({xs[i], ys[j]}), c, {us[i] / tw, vs[j] / th}});
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            int bottomLeft = base + j * 4 + i;
            int topLeft = bottomLeft + 4;
            Quad(out, topLeft, topLeft + 1, bottomLeft + 1, bottomLeft);
        }
}

void MeshBuilder::Text(const TextDraw& d, const ViewTransform& view, int width, int height, Mesh& out) {
    float w = width * d.scale, h = height * d.scale;
    // The position is the text's top-left corner, so the box extends downwards by subtracting h in
    // y-up space.
    Vec2 corners[4] = {d.position, {d.position.x + w, d.position.y}, {d.position.x + w, d.position.y - h},
                       {d.position.x, d.position.y - h}};
    SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    SDL_Color c = ToSdl(d.color);
    int base = static_cast<int>(out.vertices.size());
    for (int i = 0; i < 4; ++i) out.vertices.push_back({view.ToFrame(corners[i]), c, uv[i]});
    Quad(out, base, base + 1, base + 2, base + 3);
}

} // namespace engine
