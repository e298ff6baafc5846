#pragma once
// The interface twin of SpriteSheetAnimation: the same flip-book rule, shown
// on the UI image of the same object (found when the component wakes).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"

#include <memory>
#include <vector>

namespace game {

class UISpriteSheetAnimation : public engine::Component {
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
    engine::Ref<engine::Image> image_;
    float timer_ = 0.0f;
    int currentFrame_ = 0;
};

} // namespace game
