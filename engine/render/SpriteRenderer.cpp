/*
 * Turns the sprite, the object's transform and the tint into one world draw command, and registers
 * the component's content fields, including those of its base. Without a sprite it adds nothing.
 */
#include "engine/render/SpriteRenderer.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/Transform.hpp"

#include <cmath>

namespace engine {

void SpriteRenderer::CollectDraws(std::vector<DrawCommandData>& out) {
    if (!sprite_) return;
    const Transform& t = transform();
    Vec3 scale = t.lossyScale();
    Vec2 size = sprite_->WorldSize();
    SpriteDraw d;
    d.space = DrawSpace::World;
    d.texture = sprite_->sheetPath;
    d.source = sprite_->rect;
    d.position = t.position().XY();
    // The size stays positive; the sign of the scale goes into the flip flags below.
    d.size = {size.x * std::fabs(scale.x), size.y * std::fabs(scale.y)};
    d.pivot = sprite_->pivot;
    d.rotation = t.rotation();
    d.color = color_;
    // Two mirrorings cancel out: with flipX set and an x scale of -2, the sprite is drawn twice as
    // wide and not mirrored.
    d.flipX = flipX_ != (scale.x < 0.0f);
    d.flipY = flipY_ != (scale.y < 0.0f);
    // Not material(), which would give every drawn renderer its own copy.
    d.material = sharedMaterial();
    out.push_back(std::move(d));
}

} // namespace engine

DAYLILY_COMPONENT(engine::SpriteRenderer) {
    d.Field("material", &engine::Renderer::material_);
    d.Field("sortingLayer", &engine::Renderer::sortingLayer_);
    d.Field("sortingOrder", &engine::Renderer::sortingOrder_);
    d.Field("sprite", &engine::SpriteRenderer::sprite_);
    d.Field("flipX", &engine::SpriteRenderer::flipX_);
    d.Field("flipY", &engine::SpriteRenderer::flipY_);
    d.Field("color", &engine::SpriteRenderer::color_);
}
