/*
 * Maps a pointer position along a track to a value between two limits, and the value back to the
 * anchors of a fill and a handle. Pointer input goes through MoveTo and SetNormalizedValue to
 * SetValue, which constrains it, updates the visuals and notifies on a real change. A press on the
 * handle stores a grab offset that later drags subtract.
 */
#include "engine/ui/Slider.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UIEventCodec.hpp"
#include "engine/util/Mathf.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

float Slider::Constrain(float v) const {
    // The clamp would let a NaN through.
    if (!std::isfinite(v)) v = minValue;
    // The limits may be given in reverse order, but std::clamp needs the lower one first.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4.
    if (wholeNumbers) v = Mathf::RoundHalfEven(v);
    return v;
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Constrain(v);
    UpdateVisuals();
}

void Slider::SetValue(float v) {
    float before = value();
    SetValueWithoutNotify(v);
    // Compared after constraining, so a drag that stays on the same whole number notifies nobody.
    if (value() != before) onValueChanged.Invoke(value());
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value());
}

void Slider::SetNormalizedValue(float n) { SetValue(minValue + (maxValue - minValue) * Mathf::Clamp01(n)); }

// Anchors are fractions of the parent's rectangle, so the pointer is measured over that same
// parent.
RectTransform* Slider::Track() const {
    if (RectTransform* h = handleRect.Get(); h && h->parentRect()) return h->parentRect();
    if (RectTransform* f = fillRect.Get(); f && f->parentRect()) return f->parentRect();
    return gameObject()->GetComponent<RectTransform>();
}

void Slider::MoveTo(const PointerEventData& eventData) {
    RectTransform* track = Track();
    Vec2 local;
    if (!track || !RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, eventData.position,
                                                                            eventData.pressEventCamera(), local))
        return;
    Rect r = track->rect();
    int axis = Axis();
    float size = axis == 0 ? r.width : r.height;
    if (size <= 0.0f) return;
    // On a track starting at -100 with size 200, a pointer at 50 gives 0.75, or 0.25 when
    // reversed.
    float along = (axis == 0 ? local.x - offset_.x - r.x : local.y - offset_.y - r.y) / size;
    SetNormalizedValue(Reversed() ? 1.0f - along : along);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!IsInteractable()) return;
    offset_ = {};
    RectTransform* handle = handleRect.Get();
    if (handle && RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position,
                                                                     eventData.pressEventCamera())) {
        // Pressed on the handle: keep it where it is under the finger.
        Vec2 local;
        RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position,
                                                                 eventData.pressEventCamera(), local);
        // Grabbed 6 units right of its centre, the handle keeps that distance during the drag
        // instead of jumping to the pointer.
        offset_ = local - handle->rect().center();
    } else {
        MoveTo(eventData);
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (IsInteractable()) MoveTo(eventData);
}

// The handle follows the first movement, without waiting for the drag threshold.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::Awake() {
    Selectable::Awake();
    // The registered "value" field writes value_ directly, so it is constrained here, without
    // notifying.
    value_ = Constrain(value_);
    UpdateVisuals();
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    float n = normalizedValue();
    int axis = Axis();
    bool reversed = Reversed();
    if (RectTransform* fill = fillRect.Get()) {
        Vec2 lo{0.0f, 0.0f}, hi{1.0f, 1.0f};
        // At 0.3 the fill spans 0 to 0.3, or 0.7 to 1 when reversed.
        if (axis == 0) (reversed ? lo.x : hi.x) = reversed ? 1.0f - n : n;
        else (reversed ? lo.y : hi.y) = reversed ? 1.0f - n : n;
        fill->SetAnchorMin(lo);
        fill->SetAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reversed ? 1.0f - n : n;
        // Only the sliding axis is changed; the anchors across it stay as set.
        Vec2 lo = handle->anchorMin(), hi = handle->anchorMax();
        if (axis == 0) lo.x = hi.x = at;
        else lo.y = hi.y = at;
        handle->SetAnchorMin(lo);
        handle->SetAnchorMax(hi);
    }
}

} // namespace engine

DAYLILY_ENUM_NAMES(engine::SliderDirection, {"LeftToRight", engine::SliderDirection::LeftToRight},
                   {"RightToLeft", engine::SliderDirection::RightToLeft},
                   {"BottomToTop", engine::SliderDirection::BottomToTop},
                   {"TopToBottom", engine::SliderDirection::TopToBottom})

DAYLILY_COMPONENT(engine::Slider) {
    d.Base<engine::Selectable>();
    d.Field("fillRect", &engine::Slider::fillRect);
    d.Field("handleRect", &engine::Slider::handleRect);
    d.Field("direction", &engine::Slider::direction);
    d.Field("minValue", &engine::Slider::minValue);
    d.Field("maxValue", &engine::Slider::maxValue);
    d.Field("wholeNumbers", &engine::Slider::wholeNumbers);
    d.Field("value", &engine::Slider::value_);
    d.Field("onValueChanged", &engine::Slider::onValueChanged);
}
