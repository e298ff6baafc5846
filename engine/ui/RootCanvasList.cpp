#include "engine/ui/RootCanvasList.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <optional>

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

} // namespace

void RootCanvasList::Find(std::vector<Canvas*>& out) {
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

const std::vector<Canvas*>& RootCanvasList::Get() {
    if (valid_) return list_;
    std::vector<Canvas*> found;
    Find(found);
    for (Canvas* c : found)
        if (std::find(list_.begin(), list_.end(), c) == list_.end()) c->MarkLayoutDirty();
    list_.swap(found);
    valid_ = true;
    return list_;
}

bool RootCanvasList::Contains(const Canvas* canvas) {
    const auto& list = Get();
    return std::find(list.begin(), list.end(), canvas) != list.end();
}

} // namespace engine
