/*
 * Reduces touch and mouse to one pointer sample, and decides whether an interface element claims
 * that pointer. Read polls the input state for the current frame and IsPointerOverUI does its own
 * polling, so neither needs the other to run first.
 */
#include "game/player/PlayerInput.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/UISystem.hpp"

#include <optional>
#include <vector>

namespace game {

PointerSample PlayerInput::Read() {
    PointerSample sample;
    // Any touch hides the mouse for this frame, and fingers after the first are ignored.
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
    // The press is tested before the held state, so its first frame reports Began even if the
    // button also counts as held. With none of the three, the phase stays None but the position is
    // still filled in.
    if (engine::Input::GetMouseButtonDown(0)) sample.phase = PointerPhase::Began;
    else if (engine::Input::GetMouseButton(0)) sample.phase = PointerPhase::Held;
    else if (engine::Input::GetMouseButtonUp(0)) sample.phase = PointerPhase::Ended;
    return sample;
}

bool PlayerInput::IsPointerOverUI(const std::string& ignoreTag, int ignoreLayer) {
    const engine::UISystem* ui = engine::UISystem::Find();
    if (!ui) return false;
    const engine::EventSystem& events = ui->events();
    // The first element under the point decides: elements with the ignore tag
    // or on an ignored layer let the drag through.
    auto firstHitBlocks = [&](engine::Vec2 screen) -> std::optional<bool> {
        // No hit gives no answer rather than false, which lets the check go on from the finger to
        // the mouse.
        std::vector<engine::RaycastResult> hits = events.RaycastAll(screen);
        if (hits.empty()) return std::nullopt;
        const engine::RaycastResult& first = hits.front();
        // The range test comes first because shifting by a negative or too large layer is
        // undefined. Layer 5 tests bit 32 of the mask.
        const bool ignoredLayer = first.layer >= 0 && first.layer < 32 && (ignoreLayer & (1 << first.layer)) != 0;
        return !(first.tag == ignoreTag || ignoredLayer);
    };
    if (engine::Input::touchCount() > 0 && events.IsPointerOverUI(0))
        if (auto blocks = firstHitBlocks(engine::Input::GetTouch(0).position)) return *blocks;
    if (events.IsPointerOverUI(-1))
        if (auto blocks = firstHitBlocks(engine::Input::mousePosition())) return *blocks;
    return false;
}

} // namespace game
