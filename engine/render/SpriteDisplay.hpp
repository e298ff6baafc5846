#pragma once
// Anything that shows one sprite: a world sprite renderer, a UI image. Frame
// animations and animators drive it without knowing which it is; they find it
// on their object with GetComponent<SpriteDisplay>().

#include "engine/render/Sprite.hpp"

#include <memory>

namespace engine {

class SpriteDisplay {
public:
    virtual ~SpriteDisplay() = default;
    virtual const std::shared_ptr<const Sprite>& DisplayedSprite() const = 0;
    virtual void SetDisplayedSprite(std::shared_ptr<const Sprite> sprite) = 0;
};

} // namespace engine
