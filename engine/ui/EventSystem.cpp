/*
 * Turns each pointer's frame state into down, up, click and drag calls. Process updates the stored
 * state, casts into the canvases unless the last hits can be reused, then routes to Press, Drag or
 * Release, which share one PointerEventData that handlers may alter. The press object and drag
 * target are picked at press time; later casts only update what is under the pointer and decide
 * whether a release clicks. Targets are fetched again after handlers run, since those may destroy
 * them.
 */
#include "engine/ui/EventSystem.hpp"

#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasTraversal.hpp"
#include "engine/ui/ExecuteEvents.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine {

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
    std::vector<RaycastResult> hits;
    auto canvases = CanvasTraversal::Collect();
    // Screen-space canvases are drawn last, so they are in front; within each
    // group the later drawn is in front.
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas& canvas = *it->canvas;
        Camera* cam = canvas.eventCamera();
        // A world-space canvas cannot be hit without a camera to read the point through; for the
        // screen-space modes a null camera is normal.
        if (canvas.renderMode == RenderMode::WorldSpace && !cam) continue;
        Vec3 world = canvas.ScreenToWorld(screen);
        for (auto e = it->elements.rbegin(); e != it->elements.rend(); ++e) {
            Graphic* g = e->graphic;
            if (!g->raycastTarget || !e->group.blocksRaycasts) continue;
            if (e->clip && !e->clip->Contains(screen)) continue;
            // The point is taken into the graphic's own space, so position, rotation and scale are
            // already undone when HitTest sees it.
            Vec2 local = g->transform().InverseTransformPoint(world).XY();
            if (!g->HitTest(local)) continue;
            RaycastResult r;
            r.gameObject = g->gameObject();
            r.graphic = g;
            r.canvas = &canvas;
            r.tag = g->gameObject()->tag();
            r.layer = g->gameObject()->layer();
            r.screenPosition = screen;
            // Local z is set to 0, which puts the reported point on the graphic's plane.
            r.worldPosition = g->transform().TransformPoint({local.x, local.y, 0.0f});
            r.depth = e->depth;
            r.sortingOrder = canvas.sortingOrder;
            r.eventCamera = cam;
            hits.push_back(std::move(r));
        }
    }
    return hits;
}

bool EventSystem::IsPointerOverUI(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it != pointers_.end() && it->second.overUI;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second.data;
}

void EventSystem::Process(int pointerId, const PointerFrame& frame, std::optional<uint64_t> interfaceVersion) {
    // Creates the entry on first use, even for a pointer that is not present, so Pointer returns
    // non-null from then on.
    PointerState& st = pointers_[pointerId];
    PointerEventData& d = st.data;
    d.pointerId = pointerId;
    if (!frame.present) {
        // A pointer that vanished while down is let go without a click.
        if (st.down) Release(st, true);
        st.overUI = false;
        st.seen = false;
        st.castVersion.reset();
        return;
    }
    // Has to be worked out before d.position is overwritten below, as does the delta.
    const bool moved = !st.seen || frame.position != d.position;
    // Zero on the first frame seen and on a press, so a finger landing far from the last position
    // does not count as a jump.
    d.delta = st.seen && !frame.pressed ? frame.position - d.position : Vec2{};
    d.position = frame.position;
    st.seen = true;
    // Hits are reused only for a still pointer with no button change and an unchanged interface
    // version; without a version this is false and the cast runs.
    const bool sameHits = !moved && !frame.pressed && !frame.released && !frame.canceled && interfaceVersion &&
                          st.castVersion == interfaceVersion;
    if (!sameHits) {
        auto hits = RaycastAll(frame.position);
        st.overUI = !hits.empty();
        d.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
        st.castVersion = interfaceVersion;
    }
    if (!frame.dispatch) return;

    // Press sets st.down, so a tap that goes down and up within one frame still gets both Press
    // and Release here.
    if (frame.pressed && !st.down) Press(st);
    if (frame.released || frame.canceled) {
        if (st.down) Release(st, frame.canceled);
    } else if (st.down && !frame.pressed) {
        Drag(st);
    }
}

void EventSystem::Press(PointerState& st) {
    PointerEventData& d = st.data;
    d.pressPosition = d.position;
    d.delta = {};
    d.eligibleForClick = true;
    d.dragging = false;
    // Set again for each press, before the drag target gets its initialize event below and can
    // clear it.
    d.useDragThreshold = true;
    d.used = false;
    d.pointerPressRaycast = d.pointerCurrentRaycast;
    st.down = true;

    GameObject* hit = d.pointerCurrentRaycast.gameObject.Get();
    GameObject* press =
        ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // An object that handles clicks but not downs still becomes the press, so Release has
    // something to match.
    if (!press) press = ExecuteEvents::GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress = press;
    d.rawPointerPress = hit;
    GameObject* drag = ExecuteEvents::GetEventHandler<IDragHandler>(hit);
    d.pointerDrag = drag;
    if (drag)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); });
}

void EventSystem::Drag(PointerState& st) {
    PointerEventData& d = st.data;
    GameObject* drag = d.pointerDrag.Get();
    bool moving = d.delta.x != 0.0f || d.delta.y != 0.0f;
    if (!drag || !moving) return;
    // Distance is measured from the press point, not per frame: from (100, 100) to (106, 108) is
    // exactly 10, which starts a drag at the default threshold.
    if (!d.dragging && (!d.useDragThreshold || (d.position - d.pressPosition).Length() >= dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
    }
    if (!d.dragging) return;
    // The drag belongs to another object, such as a list around a button, so the press gets its up
    // now and is forgotten; Release then sends it nothing more.
    if (GameObject* press = d.pointerPress.Get(); press && press != drag) {
        ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        d.pointerPress.Reset();
        d.rawPointerPress.Reset();
    }
    // The click survives only if the press object is also the drag target. After the reset above
    // the press is null, so eligibility ends.
    d.eligibleForClick = d.eligibleForClick && d.pointerPress.Get() == drag;
    // Fetched again because the begin-drag or up handler may have destroyed the target.
    if (GameObject* target = d.pointerDrag.Get())
        ExecuteEvents::Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::Release(PointerState& st, bool canceled) {
    PointerEventData& d = st.data;
    st.down = false;
    GameObject* press = d.pointerPress.Get();
    if (press) ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    // Looked up from the latest cast, so letting go over a different click handler, or over none,
    // does not match the press.
    GameObject* upHandler =
        ExecuteEvents::GetEventHandler<IPointerClickHandler>(d.pointerCurrentRaycast.gameObject.Get());
    press = d.pointerPress.Get(); // the up handler may have destroyed it
    // A press taken by an object that handles only downs never matches here, even when a click
    // handler sits above it.
    if (!canceled && press && press == upHandler && d.eligibleForClick)
        ExecuteEvents::Execute<IPointerClickHandler>(press, [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    if (GameObject* drag = d.pointerDrag.Get(); drag && d.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    // Cleared after the calls above, so the end-drag handler still sees dragging and pointerDrag
    // as they were.
    d.eligibleForClick = false;
    d.dragging = false;
    d.pointerPress.Reset();
    d.rawPointerPress.Reset();
    d.pointerDrag.Reset();
}

} // namespace engine
