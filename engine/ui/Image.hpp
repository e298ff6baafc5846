#pragma once
// A UI picture: a sprite stretched over the element's rectangle, tinted by
// `color` (its alpha is the image's transparency). Without a sprite it is a
// plain rectangle of the colour. Sliced: the sprite's border (nine-slice)
// keeps its size and only the middle stretches, for panels and buttons.

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteDisplay.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1 };

class Image : public Graphic, public SpriteDisplay {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::shared_ptr<const Sprite> sprite;
    ImageType type = ImageType::Simple;

    const std::shared_ptr<const Sprite>& DisplayedSprite() const override { return sprite; }
    void SetDisplayedSprite(std::shared_ptr<const Sprite> s) override { sprite = std::move(s); }

    void CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) override;
};

} // namespace engine
