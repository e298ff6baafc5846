/*
 * Turns a sorted draw list into SDL geometry calls. Paint clears the frame and walks the commands,
 * clearing camera passes as it reaches them, and gives each command it keeps to Draw, which sets
 * the clip and picks the method for the shape. That method gets a texture or text run from the
 * caches, lets MeshBuilder fill the shared mesh_ and passes it on to Submit. Paint stores the
 * target first, because clearing, clipping and the view transform read it.
 */
#include "engine/window/DrawListPainter.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Screen.hpp"
#include "engine/window/HueShift.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Adding 0.5 makes the cast round instead of truncate: 0.5 becomes 127.5 + 0.5 = 128.
Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

MaskEffect MaskOf(const Material* m) {
    MaskEffect mask;
    if (!m) return mask;
    float radius = m->GetFloat("_MaskRadius", 0.0f);
    // The negated comparison is also true for NaN, so only a positive, finite radius turns the
    // mask on.
    if (!(radius > 0.0f) || !std::isfinite(radius)) return mask;
    mask.active = true;
    mask.radius = radius;
    mask.centre = m->GetVector("_PlayerPosition").XY();
    mask.tint = m->GetColor("_MaskColor", Color(0, 0, 0, 0.5f));
    return mask;
}
} // namespace

PaintTarget PaintTarget::Scaled(float scale) {
    PaintTarget t;
    t.scale = scale;
    // Held to at least one pixel, however small the scale. The scale itself is kept unrounded, so
    // the size may differ from it by a fraction of a pixel.
    t.width = std::max(1, static_cast<int>(std::lround(Screen::width * scale)));
    t.height = std::max(1, static_cast<int>(std::lround(Screen::height * scale)));
    return t;
}

void DrawListPainter::Paint(const DrawList& list, const PaintTarget& target) {
    target_ = target;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);

    const auto& cameras = list.cameras();
    int nextPass = 0; // camera passes cleared so far
    // nextPass only moves forward, so a pass is cleared at most once. If the first world command
    // belongs to camera 2, passes 0, 1 and 2 are cleared in that order. This relies on the list
    // being sorted by camera: a pass cleared late would paint over what is already drawn.
    auto clearUpTo = [&](int pass) {
        for (; nextPass <= pass && nextPass < static_cast<int>(cameras.size()); ++nextPass)
            ClearPass(cameras[static_cast<size_t>(nextPass)]);
    };
    bool overlay = false;
    for (const DrawCommand* c : list.Sorted()) {
        if (c->key.stage == DrawStage::World) {
            // Commands for a camera that is not in the list are dropped, which keeps the indexing
            // below in range.
            if (c->key.camera < 0 || c->key.camera >= static_cast<int>(cameras.size())) continue;
            clearUpTo(c->key.camera);
        } else if (!overlay) {
            overlay = true;
            clearUpTo(static_cast<int>(cameras.size()) - 1); // passes with nothing to draw still clear
        }
        const CameraView& view = c->key.stage == DrawStage::World ? cameras[static_cast<size_t>(c->key.camera)]
                                                                  : CameraView{};
        DrawSpace space = std::visit([](const auto& d) { return d.space; }, c->data);
        // Outside the world stage the command's own space is ignored and it is placed in screen
        // space with a default camera.
        Draw(*c, ViewTransform::For(c->key.stage == DrawStage::World ? space : DrawSpace::Screen, view, target_.scale));
    }
    // Finishes the passes when the list held no overlay commands; otherwise they are all cleared
    // by now.
    clearUpTo(static_cast<int>(cameras.size()) - 1);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void DrawListPainter::ClearPass(const CameraView& view) {
    // A pass that does not clear keeps what the earlier passes drew beneath it.
    if (!view.clearSolid) return;
    // The command drawn before may have left its clip set, and the fill would be cut to it.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Byte(view.background.r), Byte(view.background.g), Byte(view.background.b), 255);
    SDL_FRect all{0, 0, static_cast<float>(target_.width), static_cast<float>(target_.height)};
    SDL_RenderFillRectF(renderer_, &all);
}

void DrawListPainter::Draw(const DrawCommand& command, const ViewTransform& view) {
    std::visit(
        [&](const auto& d) {
            using T = std::decay_t<decltype(d)>;
            // Set or removed for each command, so one command's clip does not carry over to the
            // next.
            SetClip(d.clip, d.space);
            if constexpr (std::is_same_v<T, SpriteDraw>) DrawSprite(d, view);
            else if constexpr (std::is_same_v<T, LineDraw>) DrawLine(d, view);
            else if constexpr (std::is_same_v<T, RectDraw>) DrawRect(d, view);
            else DrawText(d, view);
        },
        command.data);
}

void DrawListPainter::SetClip(const std::optional<engine::DrawRect>& clip, DrawSpace space) {
    if (!clip || space != DrawSpace::Screen) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // Clip rectangles measure y upwards from the bottom edge, while SDL measures down from the
    // top. With a height of 1920, y = 100 and a clip height of 200 give a top of 1620.
    SDL_Rect r{static_cast<int>(std::floor(clip->x)),
               static_cast<int>(std::floor(Screen::height - (clip->y + clip->height))),
               static_cast<int>(std::ceil(clip->width)), static_cast<int>(std::ceil(clip->height))};
    if (target_.scale != 1.0f) {
        // The frame's pixels the logical rectangle covers, any part of them.
        const float s = target_.scale;
        // Edges are rounded outwards and the size taken from their difference. At scale 0.5, x = 3
        // and width 4 cover 1.5 to 3.5, so left is 1, right is 4 and the clip is 3 pixels wide.
        int left = static_cast<int>(std::floor(clip->x * s));
        int top = static_cast<int>(std::floor((Screen::height - (clip->y + clip->height)) * s));
        int right = static_cast<int>(std::ceil((clip->x + clip->width) * s));
        int bottom = static_cast<int>(std::ceil((Screen::height - clip->y) * s));
        r = {left, top, right - left, bottom - top};
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

const TextureCache::Texture* DrawListPainter::TextureFor(const std::string& texture, const Material* material) {
    int step = material ? HueShift::Step(material->GetFloat("_HueShift", 0.0f)) : 0;
    return textures_.Get(texture, step);
}

void DrawListPainter::Submit(SDL_Texture* texture) {
    if (!mesh_.indices.empty()) {
        // A null texture is allowed here: SDL then fills the triangles with the vertex colours
        // alone.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        SDL_RenderGeometry(renderer_, texture, mesh_.vertices.data(), static_cast<int>(mesh_.vertices.size()),
                           mesh_.indices.data(), static_cast<int>(mesh_.indices.size()));
    }
    mesh_.Clear();
}

void DrawListPainter::DrawSprite(const SpriteDraw& d, const ViewTransform& view) {
    const TextureCache::Texture* t = nullptr;
    // An empty name means a plain coloured quad, whereas a named texture that cannot be had draws
    // nothing.
    if (!d.texture.empty()) {
        t = TextureFor(d.texture, d.material.get());
        if (!t) return; // logged once by the cache
    }
    mesh_.Clear();
    MeshBuilder::Sprite(d, view, t ? t->width : 0, t ? t->height : 0, MaskOf(d.material.get()), mesh_);
    Submit(t ? t->texture : nullptr);
}

void DrawListPainter::DrawLine(const LineDraw& d, const ViewTransform& view) {
    const TextureCache::Texture* t = nullptr;
    // Unlike a sprite or rectangle, a line whose texture cannot be had is still drawn, untextured.
    if (d.material && !d.material->mainTexture().empty()) t = TextureFor(d.material->mainTexture(), d.material.get());
    mesh_.Clear();
    MeshBuilder::Line(d, view, mesh_);
    Submit(t ? t->texture : nullptr);
}

void DrawListPainter::DrawRect(const RectDraw& d, const ViewTransform& view) {
    const TextureCache::Texture* t = nullptr;
    if (!d.texture.empty()) {
        t = TextureFor(d.texture, d.material.get());
        if (!t) return;
    }
    mesh_.Clear();
    MeshBuilder::Rect(d, view, t ? t->width : 0, t ? t->height : 0, mesh_);
    Submit(t ? t->texture : nullptr);
}

void DrawListPainter::DrawText(const TextDraw& d, const ViewTransform& view) {
    // Rasterise at the size it shows on screen, so world text and scaled canvases stay sharp;
    // the glyphs stay where layout measured them at d.pixelSize.
    float shown = static_cast<float>(d.pixelSize) * d.scale * view.PixelsPerUnit();
    // The lower bound keeps the division below valid; text shown larger than 512 is stretched from
    // a 512 image.
    int rasterSize = std::clamp(static_cast<int>(std::lround(shown)), 1, 512);
    const FontCache::Run* run = fonts_.Get(d.fontPath, d.pixelSize, rasterSize, d.text);
    if (!run) return;
    TextDraw sized = d;
    // Cancels the change of raster size: pixelSize 40 at scale 1, shown at half size, is
    // rasterised at 20 and gets scale 40 / 20 = 2.
    sized.scale = d.scale * static_cast<float>(d.pixelSize) / static_cast<float>(rasterSize);
    // Moves the image back by its origin so that the laid-out box, not overhanging ink, lands on
    // d.position. An originX of 3 at scale 2 shifts x by 6.
    sized.position = {d.position.x - static_cast<float>(run->originX) * sized.scale,
                      d.position.y + static_cast<float>(run->originY) * sized.scale};
    mesh_.Clear();
    MeshBuilder::Text(sized, view, run->width, run->height, mesh_);
    Submit(run->texture);
}

} // namespace engine
