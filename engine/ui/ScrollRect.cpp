/*
 * Moves a content rectangle inside a view, by dragging, by gliding after release or by setting a
 * normalised position. Everything is measured in the view's own coordinates and each movement ends
 * in MoveContent, which translates it into the content's anchored position. Drag handlers place
 * the content directly, while LateUpdate samples its speed during a drag, applies the glide
 * afterwards and reports position changes. Layout has to be prepared before bounds are read, so
 * the entry points that measure or move the content call PrepareLayout first.
 */
#include "engine/ui/ScrollRect.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UIEventCodec.hpp"
#include "engine/ui/UILayout.hpp"
#include "engine/ui/UISystem.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
// Movements below this (view units) are rounding, not scrolling.
constexpr float kEpsilon = 0.0001f;
} // namespace

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return gameObject()->GetComponent<RectTransform>();
}

void ScrollRect::PrepareLayout() {
    // A part of a canvas that is laid out and unchanged since would not move.
    UISystem* ui = UISystem::Find();
    auto layOut = [ui](GameObject& part) {
        if (!ui || !ui->IsLaidOut(part)) UILayout::LayoutTree(part);
    };
    RectTransform* view = View();
    if (view) layOut(*view->gameObject());
    // Content below the view was already covered by the view's own tree; only content elsewhere
    // needs a pass of its own.
    if (RectTransform* c = content.Get(); c && (!view || !c->gameObject()->IsChildOf(view->gameObject())))
        layOut(*c->gameObject());
}

Rect ScrollRect::ViewBounds() const {
    const RectTransform* view = View();
    return view ? view->rect() : Rect{};
}

Rect ScrollRect::ContentBounds() const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return {};
    // The box around all four transformed corners stays right when the content is scaled or
    // rotated relative to the view.
    auto corners = c->GetWorldCorners();
    Vec2 lo = view->transform().InverseTransformPoint(corners[0]).XY(), hi = lo;
    for (const Vec3& w : corners) {
        Vec2 p = view->transform().InverseTransformPoint(w).XY();
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Vec2 ScrollRect::ContentOrigin() const {
    const RectTransform* view = View();
    const RectTransform* c = content.Get();
    if (!view || !c) return {};
    return view->transform().InverseTransformPoint(c->transform().position()).XY();
}

void ScrollRect::MoveContent(Vec2 delta) {
    RectTransform* view = View();
    RectTransform* c = content.Get();
    // Both axes must be below the threshold to skip the move; a tiny part on one axis goes along
    // with a real move on the other.
    if (!view || !c || (std::fabs(delta.x) < kEpsilon && std::fabs(delta.y) < kEpsilon)) return;
    // The same move expressed in the content's parent coordinates.
    Vec3 from = view->transform().TransformPoint(Vec3(ContentOrigin()));
    // Two points are converted and subtracted instead of converting the offset itself: the
    // parent's position cancels out, while its scale and rotation still count. Under a parent
    // scaled by 2 relative to the view, a move of 10 becomes 5.
    Vec3 to = view->transform().TransformPoint(Vec3(ContentOrigin() + delta));
    const Transform* parent = c->transform().parent();
    Vec2 a = parent ? parent->InverseTransformPoint(from).XY() : from.XY();
    Vec2 b = parent ? parent->InverseTransformPoint(to).XY() : to.XY();
    c->SetAnchoredPosition(c->anchoredPosition() + (b - a));
}

// Compares the edges on each enabled axis and gives zero where the content already covers the
// view. With a view from 0 to 100 and content from -150 to 50 vertically, the top edge falls short
// by 50, so the offset is +50. At most one edge per axis can need correcting, because content
// larger than the view cannot leave a gap on both sides.
Vec2 ScrollRect::ClampOffset() const {
    Rect vb = ViewBounds(), cb = ContentBounds();
    Vec2 offset;
    if (horizontal) {
        if (cb.width <= vb.width) offset.x = vb.x - cb.x; // short content stays at the left
        else if (cb.x > vb.x) offset.x = vb.x - cb.x;
        else if (cb.xMax() < vb.xMax()) offset.x = vb.xMax() - cb.xMax();
    }
    if (vertical) {
        if (cb.height <= vb.height) offset.y = vb.yMax() - cb.yMax(); // short content stays at the top
        else if (cb.yMax() < vb.yMax()) offset.y = vb.yMax() - cb.yMax();
        else if (cb.y > vb.y) offset.y = vb.y - cb.y;
    }
    return offset;
}

// The hidden length is what the content has beyond the view. For a view from 0 to 100 and content
// from -200 to 100 it is 200, and (0 + 200) / 200 gives 1, the top. The result is not limited, so
// unrestricted movement can read below 0 or above 1.
float ScrollRect::NormalizedPosition(int axis) {
    PrepareLayout();
    Rect vb = ViewBounds(), cb = ContentBounds();
    float hidden = Axis(cb.size(), axis) - Axis(vb.size(), axis);
    if (hidden <= kEpsilon) return axis == 1 ? 1.0f : 0.0f;
    return (Axis(vb.min(), axis) - Axis(cb.min(), axis)) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    // A NaN would pass through the clamp below and end up in the content's position.
    if (!std::isfinite(value)) return;
    PrepareLayout();
    if (movementType == MovementType::Clamped) value = std::clamp(value, 0.0f, 1.0f);
    Rect vb = ViewBounds(), cb = ContentBounds();
    float hidden = Axis(cb.size(), axis) - Axis(vb.size(), axis);
    // With nothing hidden there is no range to divide or scroll through; clamped content is only
    // put back at its resting edge.
    if (hidden <= kEpsilon) {
        if (movementType == MovementType::Clamped) MoveContent(ClampOffset());
        return;
    }
    // The inverse of NormalizedPosition: with 200 hidden and the view starting at 0, a value of
    // 0.25 puts the content's lower edge at -50.
    float desiredMin = Axis(vb.min(), axis) - value * hidden;
    float delta = desiredMin - Axis(cb.min(), axis);
    MoveContent(axis == 0 ? Vec2{delta, 0.0f} : Vec2{0.0f, delta});
}

float ScrollRect::verticalNormalizedPosition() { return NormalizedPosition(1); }
void ScrollRect::SetVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }
float ScrollRect::horizontalNormalizedPosition() { return NormalizedPosition(0); }
void ScrollRect::SetHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }

bool ScrollRect::LocalPointer(Vec2 screen, const PointerEventData& eventData, Vec2& out) const {
    const RectTransform* view = View();
    return view && RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, screen,
                                                                            eventData.pressEventCamera(), out);
}

// A new press stops a running glide, even if no drag follows.
void ScrollRect::OnInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    // From the press point, so the content keeps under the finger (the drag
    // threshold's distance is not lost).
    if (!content || !LocalPointer(eventData.pressPosition, eventData, pointerStart_)) return;
    PrepareLayout();
    contentStart_ = ContentOrigin();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    Vec2 pointer;
    if (!dragging_ || !content || !LocalPointer(eventData.position, eventData, pointer)) return;
    PrepareLayout();
    // Measured from the drag's start, not from the last event, so nothing adds up. When the
    // pointer has gone 50 past a clamped edge, it must come back those 50 before the content moves
    // again.
    Vec2 target = contentStart_ + (pointer - pointerStart_);
    MoveContent(Masked(target - ContentOrigin()));
    if (movementType == MovementType::Clamped) MoveContent(ClampOffset());
}

void ScrollRect::OnEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::LateUpdate() {
    if (!content || !View()) return;
    PrepareLayout();
    float dt = Time::unscaledDeltaTime();
    if (!dragging_) {
        if (movementType == MovementType::Clamped) {
            Vec2 off = ClampOffset();
            // An axis that had to be corrected has hit its edge, so its speed ends there; the
            // other axis may glide on.
            if (off.x != 0.0f) velocity_.x = 0.0f;
            if (off.y != 0.0f) velocity_.y = 0.0f;
            MoveContent(off);
        }
        if (inertia && dt > 0.0f && (velocity_.x != 0.0f || velocity_.y != 0.0f)) {
            // Raising the rate to the elapsed time makes the slowdown independent of the frame
            // rate: at 0.135, a speed of 1000 is 135 after one second, in however many frames.
            velocity_ *= std::pow(decelerationRate, dt);
            // The decay alone only approaches zero, so speeds under one unit per second are cut
            // off.
            if (std::fabs(velocity_.x) < 1.0f) velocity_.x = 0.0f;
            if (std::fabs(velocity_.y) < 1.0f) velocity_.y = 0.0f;
            MoveContent(Masked(velocity_ * dt));
            if (movementType == MovementType::Clamped) {
                Vec2 off = ClampOffset();
                if (off.x != 0.0f) velocity_.x = 0.0f;
                if (off.y != 0.0f) velocity_.y = 0.0f;
                MoveContent(off);
            }
        }
    } else if (inertia && dt > 0.0f && havePrevious_) {
        // Speed comes from how far the content really moved, so pushing against a clamped edge
        // builds up none. The blend smooths uneven frames: at 1/60 s, a sixth of the difference is
        // taken over.
        Vec2 current = (ContentOrigin() - previousContent_) / dt;
        velocity_ = Vec2::Lerp(velocity_, current, std::min(1.0f, dt * 10.0f));
    }
    if (!inertia) velocity_ = {};
    // Recorded in frames without a drag too, so the first dragged frame has a position to compare
    // with.
    previousContent_ = ContentOrigin();
    havePrevious_ = true;
    NotifyIfMoved();
}

void ScrollRect::NotifyIfMoved() {
    Vec2 now = normalizedPosition();
    // The first position is only remembered; listeners hear of changes, not of the starting state.
    if (!notifiedOnce_) {
        notifiedOnce_ = true;
        lastNotified_ = now;
        return;
    }
    if (now == lastNotified_) return;
    // Stored before the listeners run, so content moved by a listener is reported at the next
    // check.
    lastNotified_ = now;
    onValueChanged.Invoke(now);
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
    // Forgetting the last position keeps a move made while disabled from being taken for drag
    // speed.
    havePrevious_ = false;
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::MovementType, {"Unrestricted", engine::MovementType::Unrestricted},
                   {"Clamped", engine::MovementType::Clamped})

DAYLILY_COMPONENT(engine::ScrollRect) {
    d.Field("content", &engine::ScrollRect::content);
    d.Field("viewport", &engine::ScrollRect::viewport);
    d.Field("horizontal", &engine::ScrollRect::horizontal);
    d.Field("vertical", &engine::ScrollRect::vertical);
    d.Field("movementType", &engine::ScrollRect::movementType);
    d.Field("inertia", &engine::ScrollRect::inertia);
    d.Field("decelerationRate", &engine::ScrollRect::decelerationRate);
    d.Field("onValueChanged", &engine::ScrollRect::onValueChanged);
}
