#include "engine/core/Find.hpp"

namespace engine {

GameObject* FindWithTag(std::string_view tag) {
    GameObject* found = nullptr;
    detail::ForEachObject(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) {
            found = &o;
            return true;
        }
        return false;
    });
    return found;
}

std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> out;
    detail::ForEachObject(false, [&](GameObject& o) {
        if (o.CompareTag(tag)) out.push_back(&o);
        return false;
    });
    return out;
}

GameObject* FindByScenePath(std::string_view path) {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    Engine& e = Engine::Instance();
    for (Scene* scene : {&e.ActiveScene(), &e.PersistentScene()})
        for (const auto& root : scene->roots()) {
            if (root->name() != rootName || root->IsDestroyQueued()) continue;
            if (slash == std::string_view::npos) return root.get();
            if (GameObject* found = root->FindChild(path.substr(slash + 1))) return found;
        }
    return nullptr;
}

GameObject* FindObjectByName(std::string_view name, bool includeInactive) {
    size_t slash = name.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = FindObjectByName(name.substr(0, slash), includeInactive);
        GameObject* child = root ? root->FindChild(name.substr(slash + 1)) : nullptr;
        return (child && (includeInactive || child->activeInHierarchy())) ? child : nullptr;
    }
    GameObject* found = nullptr;
    detail::ForEachObject(includeInactive, [&](GameObject& o) {
        if (o.name() == name) {
            found = &o;
            return true;
        }
        return false;
    });
    return found;
}

} // namespace engine
