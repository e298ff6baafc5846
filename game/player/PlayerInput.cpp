#include "game/player/PlayerInput.hpp"

#include "engine/input/Input.hpp"

namespace game {

PointerSample PlayerInput::Read() {
    PointerSample sample;
    if (engine::Input::touchCount() > 0) {
        const engine::Touch touch = engine::Input::GetTouch(0);
        sample.isTouch = true;
        sample.screen = touch.position;
        switch (touch.phase) {
        case engine::TouchPhase::Began: sample.phase = PointerPhase::Began; break;
        case engine::TouchPhase::Moved:
        case engine::TouchPhase::Stationary: sample.phase = PointerPhase::Held; break;
        case engine::TouchPhase::Ended: sample.phase = PointerPhase::Ended; break;
        case engine::TouchPhase::Canceled: sample.phase = PointerPhase::Canceled; break;
        }
        return sample;
    }
    sample.screen = engine::Input::mousePosition();
    if (engine::Input::GetMouseButtonDown(0)) sample.phase = PointerPhase::Began;
    else if (engine::Input::GetMouseButton(0)) sample.phase = PointerPhase::Held;
    else if (engine::Input::GetMouseButtonUp(0)) sample.phase = PointerPhase::Ended;
    return sample;
}

} // namespace game
