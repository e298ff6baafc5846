#pragma once
// Flip-book animation of the interface image on the same object: the twin of
// SpriteSheetAnimation, with the same rule (the engine's frame animation).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/render/SpriteFrameAnimation.hpp"

namespace game {

class UISpriteSheetAnimation : public engine::SpriteFrameAnimation {
public:
    DAYLILY_REGISTERED_TYPE_NAME
};

} // namespace game
