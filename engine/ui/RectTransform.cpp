#include "engine/ui/RectTransform.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    return p ? p->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::rect() const {
    Vec2 size = sizeDelta;
    if (const RectTransform* parent = parentRect()) {
        Vec2 ps = parent->rect().size();
        size += Vec2{ps.x * (anchorMax.x - anchorMin.x), ps.y * (anchorMax.y - anchorMin.y)};
    }
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = parentRect();
    if (!parent) return {};
    Rect pr = parent->rect();
    Vec2 a{anchorMin.x + (anchorMax.x - anchorMin.x) * pivot.x, anchorMin.y + (anchorMax.y - anchorMin.y) * pivot.y};
    return {pr.x + pr.width * a.x, pr.y + pr.height * a.y};
}

Vec2 RectTransform::anchoredPosition() const {
    if (synced_) {
        Vec2 local = transform().localPosition().XY();
        if (local != lastLocal_) return local - AnchorReference();
    }
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    anchoredPosition_ = position;
    Vec2 local = AnchorReference() + position;
    Vec3 old = transform().localPosition();
    transform().SetLocalPosition({local.x, local.y, old.z});
    lastLocal_ = local;
    synced_ = true;
}

void RectTransform::Sync() {
    if (!gameObject()) return;
    Vec2 local = transform().localPosition().XY();
    // Placed by its Transform only (a content "position", Instantiate at a
    // point): that place stands, as anchoredPosition.
    bool placedByTransform = !synced_ && anchoredPosition_ == Vec2{} && local != Vec2{};
    if ((synced_ && local != lastLocal_) || placedByTransform) {
        // Someone moved the Transform: that is the element's new place.
        anchoredPosition_ = local - AnchorReference();
        lastLocal_ = local;
        return;
    }
    SetAnchoredPosition(anchoredPosition_);
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    float parentSize = 0.0f;
    if (const RectTransform* parent = parentRect()) parentSize = axis == 0 ? parent->rect().width : parent->rect().height;
    if (axis == 0) sizeDelta.x = size - parentSize * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = size - parentSize * (anchorMax.y - anchorMin.y);
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    Rect r = rect();
    const Transform& t = transform();
    return {t.TransformPoint({r.x, r.y, 0.0f}), t.TransformPoint({r.x, r.yMax(), 0.0f}),
            t.TransformPoint({r.xMax(), r.yMax(), 0.0f}), t.TransformPoint({r.xMax(), r.y, 0.0f})};
}

} // namespace engine

DAYLILY_COMPONENT(engine::RectTransform) {
    d.Field("anchorMin", &engine::RectTransform::anchorMin);
    d.Field("anchorMax", &engine::RectTransform::anchorMax);
    d.Field("pivot", &engine::RectTransform::pivot);
    d.Field("sizeDelta", &engine::RectTransform::sizeDelta);
    d.Field("anchoredPosition", &engine::RectTransform::anchoredPosition_);
}
