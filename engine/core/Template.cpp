/*
 * Both Instantiate overloads go through BuildCopy, which runs the template's builder, renames the
 * root and places it if asked.
 */
#include "engine/core/Template.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

namespace engine {

namespace {
// A null position keeps the builder's placement, and rotation is then ignored.
GameObject* BuildCopy(const Template& t, GameObject* parent, const Vec3* position, float rotation) {
    GameObject* root = nullptr;
    {
        // Fields are filled and the copy placed before any of its components wake.
        ConstructionScope scope;
        root = t.Build(parent);
        // A builder may return null; callers then get null too.
        if (!root) return nullptr;
        root->SetName(t.name() + "(Clone)");
        if (position) {
            // These are world values, so the parent's own transform is compensated for.
            root->transform().SetPosition(*position);
            root->transform().SetRotation(rotation);
        }
    }
    return root;
}
} // namespace

GameObject* Instantiate(const Template& t, GameObject* parent) { return BuildCopy(t, parent, nullptr, 0.0f); }

GameObject* Instantiate(const Template& t, Vec3 position, float rotation, GameObject* parent) {
    return BuildCopy(t, parent, &position, rotation);
}

} // namespace engine
