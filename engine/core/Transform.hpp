#pragma once
// Position, rotation (degrees about the screen axis) and scale of a scene
// object, local to its parent, with world-space views. The hierarchy itself
// lives in GameObject; Transform reads it.

#include "engine/core/Vector.hpp"

#include <string_view>

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return owner_; }
    Transform* parent() const;
    /// Same as GameObject::SetParent.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const;
    Transform* GetChild(int index) const;
    /// Child by path ("Data-container/User_username"), inactive ones included; null if none.
    Transform* Find(std::string_view path) const;

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        if (watched_) return Change(localPosition_, p);
        localPosition_ = p;
    }
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) {
        if (watched_) return Change(localRotation_, degrees);
        localRotation_ = degrees;
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        if (watched_) return Change(localScale_, s);
        localScale_ = s;
    }

    /// From now on every change of this Transform is told to the engine's
    /// systems (ObjectChange::Placement): the interface watches the
    /// Transforms of its elements. Writing the value it already has is no change.
    void Watch() { watched_ = true; }
    bool watched() const { return watched_; }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    float rotation() const;
    void SetRotation(float worldDegrees);
    /// World scale (products of the local scales up the hierarchy).
    Vec3 lossyScale() const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;
    /// Directions are rotated only.
    Vec2 TransformDirection(Vec2 local) const;
    Vec2 InverseTransformDirection(Vec2 world) const;

    /// The unit x axis of the object in world space.
    Vec2 right() const { return TransformDirection({1.0f, 0.0f}); }
    Vec2 up() const { return TransformDirection({0.0f, 1.0f}); }

private:
    template <typename V>
    void Change(V& field, V value);

    GameObject& owner_;
    Vec3 localPosition_{};
    float localRotation_ = 0.0f;
    Vec3 localScale_ = Vec3::One();
    bool watched_ = false;
};

} // namespace engine
