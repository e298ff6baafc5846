#pragma once
// A scene: the root objects of one loaded level, in creation order. The engine
// keeps two: the active scene, rebuilt on every load, and the process-lifetime
// scene of objects that survive loads.

#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Scene {
public:
    explicit Scene(std::string name);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// A root by name, inactive ones included; null if none.
    GameObject* FindRoot(const std::string& name) const;

private:
    friend class GameObject;
    friend class Engine;
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

} // namespace engine
