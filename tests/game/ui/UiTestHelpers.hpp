#pragma once
// Small builders shared by the interface tests.

#include "engine/render/Animator.hpp"
#include "engine/render/Sprite.hpp"

#include <memory>
#include <string>

namespace uitest {

/// A state with no frames that lasts `length` seconds and sends `endEvent` at its end.
inline engine::AnimatorState State(std::string name, float length, std::string endEvent = {}) {
    engine::AnimatorState s;
    s.name = std::move(name);
    s.length = length;
    s.endEvent = std::move(endEvent);
    return s;
}

inline std::shared_ptr<const engine::Sprite> NamedSprite(std::string name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    return s;
}

} // namespace uitest
