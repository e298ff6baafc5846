#pragma once
// Flip-book animation of a sprite display (sprite renderer or UI image) on the
// same object, found when the component wakes. Each frame: with no frames,
// nothing; else the timer grows by the frame time, and once it reaches
// 1 / framesPerSecond the next frame (wrapping) is shown and the timer goes
// back to 0 (time beyond the frame length is dropped, so a slow frame never
// makes the animation skip). The first change shows frame 1; frame 0 shows
// again only after a full cycle.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/SpriteDisplay.hpp"

#include <memory>
#include <vector>

namespace engine {

class SpriteFrameAnimation : public Component {
public:
    std::vector<std::shared_ptr<const Sprite>> animationFrames;
    float framesPerSecond = 10.0f;

    int currentFrame() const { return currentFrame_; }
    float timer() const { return timer_; }
    /// The display found on wake (null when the object has none).
    SpriteDisplay* display() const;

    /// One frame's step of `dt` seconds (Update calls it with the frame time).
    void Step(float dt);

    void Awake() override;
    void Update() override;
    DAYLILY_REGISTERED_TYPE_NAME

private:
    DAYLILY_CONTENT_ACCESS
    SpriteDisplay* display_ = nullptr;
    Ref<Component> displayComponent_; // the display's lifetime
    float timer_ = 0.0f;
    int currentFrame_ = 0;
};

} // namespace engine
