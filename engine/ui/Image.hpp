#pragma once
// A UI picture: a sprite stretched over the element's rectangle, tinted by
// `color` (its alpha is the image's transparency). Without a sprite it is a
// plain rectangle of the colour.

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteDisplay.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>

namespace engine {

class Image : public Graphic, public SpriteDisplay {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::shared_ptr<const Sprite> sprite;

    const std::shared_ptr<const Sprite>& DisplayedSprite() const override { return sprite; }
    void SetDisplayedSprite(std::shared_ptr<const Sprite> s) override { sprite = std::move(s); }

    void CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) override;
};

} // namespace engine
