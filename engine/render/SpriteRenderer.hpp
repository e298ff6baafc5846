#pragma once
// Draws one sprite at its object: the sprite's pivot at the object's world
// position, its size in world units (pixels / pixelsPerUnit) times the world
// scale, turned by the world rotation, tinted by `color`. flipX / flipY mirror
// the sprite about its pivot; a negative scale mirrors it too.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteDisplay.hpp"

namespace engine {

class SpriteRenderer : public Renderer, public SpriteDisplay {
public:
    const std::shared_ptr<const Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<const Sprite> sprite) { sprite_ = std::move(sprite); }
    bool flipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool flipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }

    const std::shared_ptr<const Sprite>& DisplayedSprite() const override { return sprite_; }
    void SetDisplayedSprite(std::shared_ptr<const Sprite> sprite) override { SetSprite(std::move(sprite)); }

    void CollectDraws(std::vector<DrawCommandData>& out) override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    std::shared_ptr<const Sprite> sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
    Color color_ = Color::White();
};

} // namespace engine
