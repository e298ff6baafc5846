#pragma once
// The UI as drawn and hit this moment: every active root canvas of the loaded
// scenes with its graphics in drawing order (depth first through the
// hierarchy), the canvas-group state and the mask clip of each.

#include "engine/ui/GroupState.hpp"
#include "engine/ui/Rect.hpp"

#include <optional>
#include <vector>

namespace engine {

class Canvas;
class GameObject;
class Graphic;
class RectTransform;

struct UIElement {
    Graphic* graphic = nullptr;
    int depth = 0; // drawing order within the canvas
    GroupState group;
    std::optional<Rect> clip; // screen rectangle of the masks above
};

struct CanvasContents {
    Canvas* canvas = nullptr;
    std::vector<UIElement> elements;
};

class CanvasTraversal {
public:
    /// Every active, enabled root canvas with its elements, in drawing order:
    /// screen-space canvases by sortingOrder (ties in scene order), world-space
    /// canvases after them in scene order.
    static std::vector<CanvasContents> Collect();
    /// Calls `visit` on every active root canvas (in scene order).
    template <typename F>
    static void ForEachRootCanvas(F&& visit);
    /// The active root canvases in scene order: the running UISystem's kept
    /// list (RootCanvasList), else found now.
    static void RootCanvases(std::vector<Canvas*>& out);
    /// The screen rectangle around a RectTransform's corners as its canvas shows it.
    static Rect ScreenBounds(const RectTransform& rect, const Canvas& canvas);
};

template <typename F>
void CanvasTraversal::ForEachRootCanvas(F&& visit) {
    std::vector<Canvas*> canvases;
    RootCanvases(canvases);
    for (Canvas* c : canvases) visit(*c);
}

} // namespace engine
