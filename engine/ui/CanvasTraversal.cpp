/*
 * Flattens the UI into one list of enabled graphics per root canvas. Collect finds the canvases,
 * sorts them, then walks each tree depth first, parents before children. Group state and mask clip
 * are passed down by value, so what one subtree adds does not reach its siblings. The lists hold
 * plain pointers and are valid only while those objects live.
 */
#include "engine/ui/CanvasTraversal.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/RootCanvasList.hpp"
#include "engine/ui/UISystem.hpp"

#include <algorithm>

namespace engine {

namespace {

bool Visible(const GameObject& o) { return o.activeSelf() && !o.IsDestroyQueued(); }

void Walk(GameObject& o, const Canvas& canvas, GroupState group, std::optional<Rect> clip, CanvasContents& out) {
    if (!Visible(o)) return;
    // Folded in before the graphics are recorded, so a group also covers graphics on its own
    // object.
    group = group.Under(o);
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = o.GetComponent<RectTransform>()) {
            Rect bounds = CanvasTraversal::ScreenBounds(*rt, canvas);
            // Nested masks can only narrow the clip: x 0..100 with x 50..200 leaves 50..100. The
            // mask's own graphics are clipped too.
            clip = clip ? Rect::Intersect(*clip, bounds) : bounds;
        }
    }
    for (auto* g : o.GetComponents<Graphic>()) {
        if (!g->enabled()) continue;
        out.elements.push_back(UIElement{g, static_cast<int>(out.elements.size()), group, clip});
    }
    for (size_t i = 0; i < o.children().size(); ++i) Walk(*o.children()[i], canvas, group, clip, out);
}

} // namespace

void CanvasTraversal::RootCanvases(std::vector<Canvas*>& out) {
    if (UISystem* ui = UISystem::Find()) {
        const std::vector<Canvas*>& kept = ui->RootCanvases();
        out.insert(out.end(), kept.begin(), kept.end());
        return;
    }
    RootCanvasList::Find(out);
}

Rect CanvasTraversal::ScreenBounds(const RectTransform& rect, const Canvas& canvas) {
    auto corners = rect.GetWorldCorners();
    // Starting both bounds at a real corner and growing them gives an upright box even around a
    // rotated rectangle.
    Vec2 lo = canvas.WorldToScreen(corners[0]), hi = lo;
    for (const Vec3& c : corners) {
        Vec2 s = canvas.WorldToScreen(c);
        lo = {std::min(lo.x, s.x), std::min(lo.y, s.y)};
        hi = {std::max(hi.x, s.x), std::max(hi.y, s.y)};
    }
    return Rect::MinMax(lo, hi);
}

std::vector<CanvasContents> CanvasTraversal::Collect() {
    std::vector<Canvas*> canvases;
    RootCanvases(canvases);
    std::stable_sort(canvases.begin(), canvases.end(), [](const Canvas* a, const Canvas* b) {
        if (a->DrawsInScreenSpace() != b->DrawsInScreenSpace()) return a->DrawsInScreenSpace();
        // Two world-space canvases compare as equal whatever their sortingOrder, so the stable
        // sort leaves them in scene order.
        return a->DrawsInScreenSpace() && a->sortingOrder < b->sortingOrder;
    });
    std::vector<CanvasContents> out;
    out.reserve(canvases.size());
    for (Canvas* c : canvases) {
        CanvasContents contents;
        contents.canvas = c;
        GameObject* above = c->gameObject()->parent();
        // The canvas may sit under plain objects that carry groups, so the walk starts from their
        // combined state.
        Walk(*c->gameObject(), *c, above ? GroupState::Of(*above) : GroupState{}, std::nullopt, contents);
        out.push_back(std::move(contents));
    }
    return out;
}

} // namespace engine
