#pragma once
// Flip-book animation of the sprite renderer on the same object: the engine's
// frame animation (the first change shows frame 1, time beyond a frame is
// dropped) under the name the scenes use. UISpriteSheetAnimation is its twin
// for interface images.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/SpriteFrameAnimation.hpp"

namespace game {

class SpriteSheetAnimation : public engine::SpriteFrameAnimation {
public:
    DAYLILY_REGISTERED_TYPE_NAME
};

} // namespace game
