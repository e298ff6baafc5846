#include "engine/core/GameObject.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Scene.hpp"

#include <algorithm>

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components: a component's destructor may still look at its object.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    Engine& engine = Engine::Instance();
    std::unique_ptr<GameObject> owned(new GameObject(std::move(name)));
    GameObject* raw = owned.get();
    if (parent) {
        raw->parent_ = parent;
        raw->scene_ = parent->scene_;
        raw->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(owned));
    } else {
        engine.SceneForNewObject().AddRoot(std::move(owned));
    }
    engine.NotifyObjectChanged(*raw, ObjectChange::Hierarchy);
    return raw;
}

void GameObject::RefreshActiveInHierarchy() {
    bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
    // Below an object whose state stays, nothing changes.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    for (auto& child : children_) child->RefreshActiveInHierarchy();
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    bool parentActive = !parent_ || parent_->activeInHierarchy();
    activeSelf_ = active;
    RefreshActiveInHierarchy(); // before any callback looks
    Engine& engine = Engine::Instance();
    engine.NotifyObjectChanged(*this, ObjectChange::Hierarchy);
    if (parentActive) engine.OnActiveChanged(*this, active);
}

void GameObject::SetTag(std::string tag) {
    if (tag_ == tag) return;
    tag_ = std::move(tag);
    if (Engine* engine = Engine::TryInstance()) engine->NotifyObjectChanged(*this, ObjectChange::Labels);
}

void GameObject::SetLayer(int layer) {
    if (layer_ == layer) return;
    layer_ = layer;
    if (Engine* engine = Engine::TryInstance()) engine->NotifyObjectChanged(*this, ObjectChange::Labels);
}

GameObject* GameObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) return nullptr;
    return children_[static_cast<size_t>(index)].get();
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->parent_) o = o->parent_;
    return *o;
}

Scene* GameObject::scene() const { return scene_; }

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    if (newParent && newParent->IsChildOf(this)) return; // would make a cycle
    bool wasActive = activeInHierarchy();
    Vec3 worldPos = transform_.position();
    float worldRot = transform_.rotation();
    Vec3 worldScale = transform_.lossyScale();
    Engine& engine = Engine::Instance();
    engine.NotifyObjectChanged(*this, ObjectChange::Hierarchy); // leaves its old place

    std::unique_ptr<GameObject> owned;
    if (parent_) {
        auto& kids = parent_->children_;
        auto it = std::find_if(kids.begin(), kids.end(), [&](auto& k) { return k.get() == this; });
        owned = std::move(*it);
        kids.erase(it);
    } else {
        owned = scene_->TakeRoot(this);
    }
    if (newParent) {
        parent_ = newParent;
        SetSceneRecursive(newParent->scene_);
        newParent->children_.push_back(std::move(owned));
    } else {
        Scene* target = scene_;
        parent_ = nullptr;
        target->AddRoot(std::move(owned));
    }

    if (worldPositionStays) {
        transform_.SetPosition(worldPos);
        transform_.SetRotation(worldRot);
        Vec3 parentScale = newParent ? newParent->transform_.lossyScale() : Vec3::One();
        auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
        transform_.SetLocalScale({div(worldScale.x, parentScale.x), div(worldScale.y, parentScale.y),
                                  div(worldScale.z, parentScale.z)});
    }
    RefreshActiveInHierarchy();
    engine.NotifyObjectChanged(*this, ObjectChange::Hierarchy); // arrives at the new one
    bool nowActive = activeInHierarchy();
    if (wasActive != nowActive) engine.OnActiveChanged(*this, nowActive);
}

void GameObject::Attach(std::unique_ptr<Component> c, int callbacks) {
    Component* raw = c.get();
    raw->gameObject_ = this;
    raw->class_ = &ComponentClass::Of(*raw);
    if (callbacks >= 0) raw->class_->SetCallbacks(static_cast<uint8_t>(callbacks));
    components_.push_back(std::move(c));
    Engine::Instance().OnComponentAttached(raw);
}

} // namespace engine
