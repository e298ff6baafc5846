#pragma once
// A slider: a value between minValue and maxValue (whole numbers only, when
// wholeNumbers is set: a set value is rounded half to even), shown by
// stretching `fillRect` and placing `handleRect` along the slider. Pressing
// anywhere on the slider's track moves the value there and dragging moves it
// along (a press on the handle keeps the handle under the finger); the drag
// starts at once, with no threshold, and stays with the slider even inside a
// scroll view. onValueChanged runs when the value changes (not for
// SetValueWithoutNotify). The track is the handle's parent rectangle, else
// the fill's parent, else the slider's own.

#include "engine/content/ContentAccess.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UIEvent.hpp"

namespace engine {

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    SliderDirection direction = SliderDirection::LeftToRight;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    UIEvent<float> onValueChanged;

    /// The value, kept within the current range (and whole when wholeNumbers).
    float value() const { return Constrain(value_); }
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    /// The value as 0..1 of the range (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

    void Awake() override;
    void LateUpdate() override;

private:
    DAYLILY_CONTENT_ACCESS
    float Constrain(float v) const;
    int Axis() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft ? 0 : 1; }
    bool Reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
    RectTransform* Track() const;
    void MoveTo(const PointerEventData& eventData);
    void UpdateVisuals();

    float value_ = 0.0f;
    Vec2 offset_; // pointer to handle centre at the press, when pressed on the handle
};

} // namespace engine
