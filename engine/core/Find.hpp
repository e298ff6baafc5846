#pragma once
// Looking objects up across the active scene and the process-lifetime scene.
// Without `includeInactive`, only objects active in the hierarchy are found.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

#include <string_view>
#include <vector>

namespace engine {

namespace detail {
template <typename F>
bool VisitObjects(GameObject& o, bool includeInactive, F& f) {
    if (!includeInactive && !o.activeSelf()) return false;
    if (o.IsDestroyQueued()) return false;
    if (f(o)) return true;
    for (size_t i = 0; i < o.children().size(); ++i)
        if (VisitObjects(*o.children()[i], includeInactive, f)) return true;
    return false;
}
/// Calls f on every object, depth first, scene by scene, until f returns true.
template <typename F>
void ForEachObject(bool includeInactive, F f) {
    Engine& e = Engine::Instance();
    for (Scene* scene : {&e.ActiveScene(), &e.PersistentScene()})
        for (size_t i = 0; i < scene->roots().size(); ++i)
            if (VisitObjects(*scene->roots()[i], includeInactive, f)) return;
}
} // namespace detail

template <typename T>
T* FindObjectOfType(bool includeInactive = false) {
    T* found = nullptr;
    detail::ForEachObject(includeInactive, [&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* t = ComponentCast<T>(c.get())) {
                found = t;
                return true;
            }
        return false;
    });
    return found;
}

template <typename T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    detail::ForEachObject(includeInactive, [&](GameObject& o) {
        for (auto& c : o.components())
            if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        return false;
    });
    return out;
}

/// The first active object with the tag; null if none.
GameObject* FindWithTag(std::string_view tag);
std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);
/// The object at a scene path: a root's name (active scene first, then the
/// process-lifetime scene), then child names ("Canvas/Menu/PlayButton").
/// Inactive objects are found too; null when nothing has that path.
GameObject* FindByScenePath(std::string_view path);
/// The first active object with the name, or, for a path "a/b", the child b of root a.
GameObject* FindObjectByName(std::string_view name, bool includeInactive = false);

} // namespace engine
