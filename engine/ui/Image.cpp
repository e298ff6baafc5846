/*
 * Turns an image into one draw command in target coordinates. An upright element becomes a
 * RectDraw, which can carry nine-slice borders; a rotated one becomes a SpriteDraw turned about
 * its pivot, without borders. Both share the colour, texture and source worked out first.
 */
#include "engine/ui/Image.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) {
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Color c = DrawColor(ctx);
    // Besides skipping invisible images, this keeps r.width above zero for the border scale's
    // division.
    if (r.width <= 0.0f || r.height <= 0.0f || c.a <= 0.0f) return;

    const Transform& t = transform();
    Vec2 bl = ctx.ToTarget(t.TransformPoint({r.x, r.y, 0.0f}));
    Vec2 tl = ctx.ToTarget(t.TransformPoint({r.x, r.yMax(), 0.0f}));
    Vec2 tr = ctx.ToTarget(t.TransformPoint({r.xMax(), r.yMax(), 0.0f}));
    std::string texture = sprite ? sprite->sheetPath : std::string();
    PixelRect source = sprite ? sprite->rect : PixelRect{};

    // Folds full turns away, so 360 becomes 0 and 359.995 becomes -0.005, which still counts as
    // upright.
    float rotation = std::remainder(t.rotation(), 360.0f);
    if (std::fabs(rotation) < 0.01f) {
        RectDraw d;
        d.space = ctx.space;
        // The corners may swap order on the way to the target, so the minimum and absolute
        // differences keep the size from going negative.
        d.rect = DrawRect{std::min(bl.x, tr.x), std::min(bl.y, tr.y), std::fabs(tr.x - bl.x), std::fabs(tr.y - bl.y)};
        d.texture = std::move(texture);
        d.source = source;
        // An element 100 wide drawn 200 wide gets a border scale of 2.
        if (type == ImageType::Sliced && sprite) {
            d.borderLeft = sprite->border.x;
            d.borderBottom = sprite->border.y;
            d.borderRight = sprite->border.z;
            d.borderTop = sprite->border.w;
            // Borders are sprite pixels at one canvas unit each, scaled as the element is drawn.
            d.borderScale = d.rect.width / r.width;
        }
        d.color = c;
        d.clip = ctx.clip;
        out.emplace_back(std::move(d));
        return;
    }
    // Turned: a quad about the pivot, which is the element's origin.
    SpriteDraw d;
    d.space = ctx.space;
    d.texture = std::move(texture);
    d.source = source;
    d.position = ctx.ToTarget(t.TransformPoint({0.0f, 0.0f, 0.0f}));
    // Edge lengths stay right under rotation, where differences along x and y would not.
    d.size = {(tr - tl).Length(), (tl - bl).Length()};
    d.pivot = rt->pivot();
    d.rotation = rotation;
    d.color = c;
    d.clip = ctx.clip;
    out.emplace_back(std::move(d));
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::ImageType, {"Simple", engine::ImageType::Simple}, {"Sliced", engine::ImageType::Sliced})

DAYLILY_COMPONENT(engine::Image) {
    // These two fields belong to Graphic and are described here for Image.
    d.Field("color", &engine::Graphic::color);
    d.Field("raycastTarget", &engine::Graphic::raycastTarget);
    d.Field("sprite", &engine::Image::sprite);
    d.Field("imageType", &engine::Image::type); // "type" names the component in content
}
