#include "game/ui/UISpriteSheetAnimation.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace game {

void UISpriteSheetAnimation::Awake() { image_ = gameObject()->GetComponent<engine::Image>(); }

void UISpriteSheetAnimation::Step(float dt) {
    if (animationFrames.empty()) return;
    timer_ += dt;
    // A rate of zero or less would make every frame a change; such a sheet holds still.
    if (framesPerSecond <= 0.0f || timer_ < 1.0f / framesPerSecond) return;
    currentFrame_ = (currentFrame_ + 1) % static_cast<int>(animationFrames.size());
    if (image_) image_->sprite = animationFrames[static_cast<size_t>(currentFrame_)];
    timer_ = 0.0f;
}

void UISpriteSheetAnimation::Update() { Step(engine::Time::deltaTime()); }

} // namespace game

DAYLILY_COMPONENT(game::UISpriteSheetAnimation) {
    d.Field("animationFrames", &game::UISpriteSheetAnimation::animationFrames);
    d.Field("framesPerSecond", &game::UISpriteSheetAnimation::framesPerSecond);
}
