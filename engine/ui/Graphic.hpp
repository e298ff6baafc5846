#pragma once
// Base of everything a canvas draws (Image, Text): a colour and whether the
// pointer can hit it. A graphic is drawn and hit in its RectTransform's
// rectangle; graphics later in the hierarchy (depth first) draw over earlier
// ones and take the pointer first.
//
// A control (Button, Slider...) tints its target graphic by its state: the
// tint multiplies `color` when drawn and leaves the field as the game set it.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/ui/UIDrawContext.hpp"

#include <vector>

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    Color color = Color::White();
    /// False: the pointer goes through this graphic.
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
    /// The root canvas the graphic is drawn on; null when it is on none.
    Canvas* canvas() const;

    void SetTint(Color tint) { tint_ = tint; }
    Color tint() const { return tint_; }
    /// colour x tint x group alpha, as drawn.
    Color DrawColor(const UIDrawContext& ctx) const;

    /// Whether the point (in the graphic's own coordinates) hits it.
    virtual bool HitTest(Vec2 localPoint) const;
    /// Appends this frame's draw commands, in drawing order.
    virtual void CollectDraws(const UIDrawContext& ctx, std::vector<DrawCommandData>& out) = 0;

private:
    Color tint_ = Color::White();
};

} // namespace engine
