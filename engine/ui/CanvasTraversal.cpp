#include "engine/ui/CanvasTraversal.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"

#include <algorithm>

namespace engine {

namespace {

bool Visible(const GameObject& o) { return o.activeSelf() && !o.IsDestroyQueued(); }

// Where a root canvas' object stands in the scenes' depth-first order: the
// scene, then the sibling index at each level from the root down.
using TreePosition = std::vector<size_t>;

size_t IndexIn(const std::vector<std::unique_ptr<GameObject>>& list, const GameObject* o) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == o) return i;
    return list.size();
}

// The canvas counts as a root canvas when the walk down the scenes would meet
// it: its object and every object above are shown, none above has a canvas,
// and it is the object's first canvas (a disabled one hides its whole tree).
std::optional<TreePosition> RootCanvasPosition(Canvas& canvas, const Scene* const (&scenes)[2]) {
    GameObject* o = canvas.gameObject();
    if (!o || !canvas.enabled() || o->GetComponent<Canvas>() != &canvas) return std::nullopt;
    TreePosition position;
    for (GameObject* at = o; at; at = at->parent()) {
        if (!Visible(*at)) return std::nullopt;
        if (at != o && at->GetComponent<Canvas>()) return std::nullopt;
        if (GameObject* up = at->parent()) {
            position.push_back(IndexIn(up->children(), at));
            continue;
        }
        for (size_t s = 0; s < 2; ++s) {
            size_t index = IndexIn(scenes[s]->roots(), at);
            if (index == scenes[s]->roots().size()) continue;
            position.push_back(index);
            position.push_back(s);
            std::reverse(position.begin(), position.end());
            return position;
        }
        return std::nullopt; // not in a loaded scene
    }
    return std::nullopt;
}

void Walk(GameObject& o, const Canvas& canvas, GroupState group, std::optional<Rect> clip, CanvasContents& out) {
    if (!Visible(o)) return;
    group = group.Under(o);
    if (auto* mask = o.GetComponent<RectMask2D>(); mask && mask->enabled()) {
        if (auto* rt = o.GetComponent<RectTransform>()) {
            Rect bounds = CanvasTraversal::ScreenBounds(*rt, canvas);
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
    Engine* e = Engine::TryInstance();
    if (!e) return;
    // From the engine's list of canvases rather than a walk through every object.
    const Scene* const scenes[2] = {&e->ActiveScene(), &e->PersistentScene()};
    std::vector<std::pair<TreePosition, Canvas*>> found;
    const std::vector<Component*>& canvases = e->ComponentsOf<Canvas>();
    for (size_t i = 0, n = canvases.size(); i < n; ++i) {
        auto* canvas = static_cast<Canvas*>(canvases[i]);
        if (!canvas) continue;
        if (auto position = RootCanvasPosition(*canvas, scenes)) found.emplace_back(std::move(*position), canvas);
    }
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found) out.push_back(f.second);
}

Rect CanvasTraversal::ScreenBounds(const RectTransform& rect, const Canvas& canvas) {
    auto corners = rect.GetWorldCorners();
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
        return a->DrawsInScreenSpace() && a->sortingOrder < b->sortingOrder;
    });
    std::vector<CanvasContents> out;
    out.reserve(canvases.size());
    for (Canvas* c : canvases) {
        CanvasContents contents;
        contents.canvas = c;
        GameObject* above = c->gameObject()->parent();
        Walk(*c->gameObject(), *c, above ? GroupState::Of(*above) : GroupState{}, std::nullopt, contents);
        out.push_back(std::move(contents));
    }
    return out;
}

} // namespace engine
