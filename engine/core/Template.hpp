#pragma once
// A template: a recipe that builds an object tree (a segment, a ghost, a list
// row). Content files become templates; tests write them as lambdas.
// Instantiate builds a copy under a parent at a world position and names it
// after the template with "(Clone)" appended.

#include "engine/core/Vector.hpp"

#include <functional>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class Template {
public:
    /// Builds the template's root object (and its tree) under `parent`, returns the root.
    using Builder = std::function<GameObject*(GameObject* parent)>;

    Template(std::string name, Builder builder) : name_(std::move(name)), builder_(std::move(builder)) {}
    const std::string& name() const { return name_; }
    GameObject* Build(GameObject* parent) const { return builder_(parent); }

private:
    std::string name_;
    Builder builder_;
};

using TemplateRef = std::shared_ptr<const Template>;

/// Builds a copy at the template's own position (under `parent` when given).
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
/// Builds a copy and places it at a world position and rotation (degrees).
GameObject* Instantiate(const Template& t, Vec3 position, float rotation = 0.0f, GameObject* parent = nullptr);

} // namespace engine
