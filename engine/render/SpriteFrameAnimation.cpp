/*
 * Steps through a list of sprites by time and shows the current one on the display that Awake
 * found.
 */
#include "engine/render/SpriteFrameAnimation.hpp"
#include "engine/content/ComponentRegistry.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

// The raw pointer is used only while the component reference still holds, so a destroyed display
// reads as null.
SpriteDisplay* SpriteFrameAnimation::display() const { return displayComponent_ ? display_ : nullptr; }

void SpriteFrameAnimation::Awake() {
    display_ = gameObject()->GetComponent<SpriteDisplay>();
    displayComponent_.Reset(dynamic_cast<Component*>(display_));
}

void SpriteFrameAnimation::Step(float dt) {
    if (animationFrames.empty()) return;
    timer_ += dt;
    // The rate is tested before the division; at zero or below the frame stands still. At 10
    // frames per second, a step of 0.25 s still advances by one frame.
    if (framesPerSecond > 0.0f && timer_ >= 1.0f / framesPerSecond) {
        currentFrame_ = (currentFrame_ + 1) % static_cast<int>(animationFrames.size());
        if (SpriteDisplay* d = display()) d->SetDisplayedSprite(animationFrames[static_cast<size_t>(currentFrame_)]);
        timer_ = 0.0f;
    }
}

void SpriteFrameAnimation::Update() { Step(Time::deltaTime()); }

} // namespace engine

DAYLILY_COMPONENT(engine::SpriteFrameAnimation) {
    d.Field("animationFrames", &engine::SpriteFrameAnimation::animationFrames);
    d.Field("framesPerSecond", &engine::SpriteFrameAnimation::framesPerSecond);
}
