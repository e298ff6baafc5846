/*
 * Works out an element's rectangle from its parent's on demand and keeps the anchored position and
 * the Transform in step. The setters go through Change, which stores a value and tells the engine
 * only when it differs. lastLocal_ holds the local position written last; comparing it with the
 * Transform's shows whether something else moved the element, and Sync then either adopts that
 * move or writes the position again.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

#include <bit>
#include <cstdint>

namespace engine {

namespace {
// Bit for bit, as the Transform compares.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
// By bits, 0.0 and -0.0 differ, while a NaN equals itself and is not reported as a change each
// time it is set.
bool Same(Vec2 a, Vec2 b) { return Same(a.x, b.x) && Same(a.y, b.y); }
} // namespace

template <typename V>
void RectTransform::Change(V& field, V value) {
    if (Same(field, value)) return;
    field = value;
    Changed();
}
// The header's inline setters call Change, but its body is here; other files link to this
// instantiation.
template void RectTransform::Change<Vec2>(Vec2&, Vec2);

void RectTransform::Changed() {
    Engine* engine = Engine::TryInstance();
    if (engine && gameObject()) engine->NotifyObjectChanged(*gameObject(), ObjectChange::Placement);
}

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

// Recurses up to the topmost rectangle. In a parent 400 wide, anchors 0 and 1 with a sizeDelta of
// -20 and pivot 0.5 give width 380, starting at -190.
Rect RectTransform::rect() const {
    Vec2 size = sizeDelta_;
    if (const RectTransform* parent = parentRect()) {
        Vec2 ps = parent->rect().size();
        size += Vec2{ps.x * (anchorMax_.x - anchorMin_.x), ps.y * (anchorMax_.y - anchorMin_.y)};
    }
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

// The point between the anchors at the pivot's fraction, in the parent's coordinates.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    Rect pr = parent->rect();
    Vec2 a{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
           anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::anchoredPosition() const {
    if (synced_) {
        Vec2 local = transform().localPosition().XY();
        // The Transform was moved since the last sync: the answer follows it at once, while the
        // stored field waits for Sync.
        if (local != lastLocal_) return local - AnchorReference();
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Change(anchoredPosition_, position);
    Vec2 local = AnchorReference() + position;
    Vec3 old = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, old.z});
    // Through Change, so a move caused by the parent alone is reported too.
    Change(lastLocal_, local);
    if (!synced_) {
        synced_ = true;
        Changed();
    }
}

void RectTransform::Sync() {
    if (!gameObject()) return;
    Vec2 local = transform().localPosition().XY();
    // Placed by its Transform only (a content "position", Instantiate at a
    // point): that place stands, as anchoredPosition.
    bool placedByTransform = !synced_ && anchoredPosition_ == Vec2{} && local != Vec2{};
    if ((synced_ && local != lastLocal_) || placedByTransform) {
        // Someone moved the Transform: that is the element's new place.
        Change(anchoredPosition_, local - AnchorReference());
        Change(lastLocal_, local);
        return;
    }
    // Also needed when the position is unchanged: a resized parent or new anchors move the
    // reference point.
    SetAnchoredPosition(anchoredPosition_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0.0f;
    if (const RectTransform* parent = parentRect()) parentSize = axis == 0 ? parent->rect().width : parent->rect().height;
    Vec2 delta = sizeDelta_;
    // The inverse of rect(): size 100 in a parent 400 wide with anchors 0 and 0.5 stores 100 - 200
    // = -100.
    if (axis == 0) delta.x = size - parentSize * (anchorMax_.x - anchorMin_.x);
    else delta.y = size - parentSize * (anchorMax_.y - anchorMin_.y);
    SetSizeDelta(delta);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.y, 0.0f})};
}

} // namespace engine

DAYLILY_COMPONENT(engine::RectTransform) {
    d.Field("anchorMin", &engine::RectTransform::anchorMin_);
    d.Field("anchorMax", &engine::RectTransform::anchorMax_);
    d.Field("pivot", &engine::RectTransform::pivot_);
    d.Field("sizeDelta", &engine::RectTransform::sizeDelta_);
    d.Field("anchoredPosition", &engine::RectTransform::anchoredPosition_);
}
