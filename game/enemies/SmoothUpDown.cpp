#include "game/enemies/SmoothUpDown.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Time.hpp"

#include <cmath>

namespace game {

// Kept at Start, before the first frame, rather than when the component is
// added: an object built in code is often placed after its components.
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
