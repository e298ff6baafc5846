/*
 * Owns its root objects through unique_ptr: AddRoot takes ownership in, TakeRoot hands it back
 * out.
 */
#include "engine/core/Scene.hpp"

#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defaulted here because destroying the roots needs the complete GameObject type, which the header
// only declares.
Scene::~Scene() = default;

GameObject* Scene::FindRoot(const std::string& name) const {
    for (auto& r : roots_)
        if (r->name() == name) return r.get();
    return nullptr;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
}

std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == object; });
    // An object that is not a root of this scene gives null and leaves the list unchanged.
    if (it == roots_.end()) return nullptr;
    auto owned = std::move(*it);
    roots_.erase(it);
    return owned;
}

} // namespace engine
