#pragma once
// Flip-book animation of the sprite renderer on the same object (found when
// the component wakes). Each frame the timer grows by the frame time; once it
// reaches 1 / framesPerSecond the next frame (wrapping) is shown and the timer
// goes back to 0, dropping the time beyond the frame length. The first change
// shows frame 1; frame 0 shows again only after a full cycle.
// UISpriteSheetAnimation is its twin for interface images.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"

#include <memory>
#include <vector>

namespace game {

class SpriteSheetAnimation : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::vector<std::shared_ptr<const engine::Sprite>> animationFrames;
    float framesPerSecond = 10.0f;

    float Timer() const { return timer_; }
    int CurrentFrame() const { return currentFrame_; }

    /// One frame's step of `dt` seconds (Update calls it with the frame time).
    void Step(float dt);
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    float timer_ = 0.0f;
    int currentFrame_ = 0;
};

} // namespace game
