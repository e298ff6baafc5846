#pragma once
// The pointer events a component can take: derive from the interfaces you
// need, next to Component:
//
//   class DragItemUI : public engine::Component, public engine::IBeginDragHandler,
//                      public engine::IDragHandler, public engine::IEndDragHandler { ... };
//
// An event goes to the first object, from the hit element up through its
// parents, that has an enabled component with the handler; every such
// component on that object gets it.
//   down         the pointer went down over the element
//   up           the pointer that went down over the element went up (anywhere)
//   click        up over the same element it went down on, with no drag between
//   initialize   a drag may follow (sent at the press to the drag's target)
//   begin drag   the pointer moved beyond the drag threshold (10 logical pixels)
//   drag         each frame the pointer moves while dragging
//   end drag     the dragging pointer went up

#include "engine/ui/PointerEventData.hpp"

namespace engine {

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& eventData) = 0;
};

class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

} // namespace engine
