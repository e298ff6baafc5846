#include "game/enemies/SmoothUpDown.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"

#include <cmath>

namespace game {

// Kept at Start rather than on creation: a segment copy is placed where it
// belongs only after its tree is built.
void SmoothUpDown::Start() {
    startPosition = transform().position();
    phaseOffset = startPosition.x * 0.5f;
}

void SmoothUpDown::Update() {
    const float y = startPosition.y + amplitude * std::sin(engine::Time::time() * speed - phaseOffset);
    transform().SetPosition({startPosition.x, y, startPosition.z});
}

} // namespace game

DAYLILY_COMPONENT(game::SmoothUpDown) {
    d.Field("amplitude", &game::SmoothUpDown::amplitude);
    d.Field("speed", &game::SmoothUpDown::speed);
}
