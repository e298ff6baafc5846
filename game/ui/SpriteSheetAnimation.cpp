#include "game/ui/SpriteSheetAnimation.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void SpriteSheetAnimation::Awake() { spriteRenderer_ = gameObject()->GetComponent<engine::SpriteRenderer>(); }

void SpriteSheetAnimation::Step(float dt) {
    if (animationFrames.empty()) return;
    timer_ += dt;
    // A rate of zero or less would make every frame a change; such a sheet holds still.
    if (framesPerSecond <= 0.0f || timer_ < 1.0f / framesPerSecond) return;
    currentFrame_ = (currentFrame_ + 1) % static_cast<int>(animationFrames.size());
    if (spriteRenderer_) spriteRenderer_->SetSprite(animationFrames[static_cast<size_t>(currentFrame_)]);
    timer_ = 0.0f;
}

void SpriteSheetAnimation::Update() { Step(engine::Time::deltaTime()); }

} // namespace game

DAYLILY_COMPONENT(game::SpriteSheetAnimation) {
    d.Field("animationFrames", &game::SpriteSheetAnimation::animationFrames);
    d.Field("framesPerSecond", &game::SpriteSheetAnimation::framesPerSecond);
}
