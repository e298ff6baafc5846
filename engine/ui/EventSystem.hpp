#pragma once
// Pointer events for the UI: each frame UISystem hands it the state of each
// pointer (the mouse, id -1, and finger 0, id 0); it casts the pointer into
// the canvases and sends down, up, click and drag events (PointerHandlers.hpp).
//
// Per pointer and frame:
//   press    cast; send down up the hierarchy from the first hit; the object
//            that took it (or else the first click handler above the hit) is
//            the press; the first drag handler above the hit is the drag
//            target and gets "initialize potential drag".
//   move     once the pointer is 10 logical pixels from the press point (at
//            once when the target cleared useDragThreshold), the drag target
//            gets begin drag; from then on drag each frame the pointer moves.
//            A drag taken by another object than the press ends the press
//            (up, no click): dragging a list does not click its buttons.
//   release  up to the press; click when released over the same click
//            handler it went down on and still eligible; end drag to a drag
//            in progress. A cancelled touch gets up and end drag, no click.

#include "engine/core/Vector.hpp"
#include "engine/ui/PointerEventData.hpp"
#include "engine/ui/RaycastResult.hpp"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace engine {

class EventSystem {
public:
    /// One pointer's state for this frame.
    struct PointerFrame {
        bool present = false;  // the pointer exists (a finger on the screen, a known mouse)
        bool pressed = false;  // went down this frame
        bool released = false; // went up this frame
        bool canceled = false; // lifted by the system (a cancelled touch)
        bool dispatch = true;  // false: track position and hits only, send nothing
        Vec2 position;
    };

    /// Logical pixels the pointer must travel from the press before a drag begins.
    float dragThreshold = 10.0f;

    /// Every UI element under the point that takes the pointer, front to back.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
    /// True when the pointer (-1 mouse, 0 finger 0) was over a UI element at this frame's cast.
    bool IsPointerOverUI(int pointerId) const;
    /// The pointer's event state (null for a pointer never seen).
    const PointerEventData* Pointer(int pointerId) const;

    /// Runs one frame of one pointer. With `interfaceVersion` (what
    /// UISystem::InterfaceVersion says now), a pointer that neither moved,
    /// pressed nor let go keeps its last hits while the version is the one of
    /// its last cast; without it, every frame casts.
    void Process(int pointerId, const PointerFrame& frame, std::optional<uint64_t> interfaceVersion = std::nullopt);

private:
    struct PointerState {
        PointerEventData data;
        bool down = false;
        bool seen = false;
        bool overUI = false;
        std::optional<uint64_t> castVersion; // of the last cast; none: cast at the next frame
    };
    void Press(PointerState& st);
    void Release(PointerState& st, bool canceled);
    void Drag(PointerState& st);

    std::map<int, PointerState> pointers_;
};

} // namespace engine
