/*
 * Converts between local and world space by recursing up the parent chain. No world value is
 * cached, so each read walks to the root and is current. The world setters convert into the
 * parent's space and then use the local setters, so a watched Transform reports those changes too.
 * Hierarchy calls are forwarded to the owning GameObject.
 */
#include "engine/core/Transform.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {
// Turns x towards y: (1, 0) by 90 degrees gives about (0, 1).
Vec2 Rotate(Vec2 v, float degrees) {
    if (degrees == 0.0f) return v;
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}
// An axis scaled to 0 has no inverse; it maps to 0 instead of infinity or NaN.
float SafeDiv(float a, float b) { return b != 0.0f ? a / b : 0.0f; }

// Bit for bit: -0 and 0 differ, and a NaN written again is no change.
bool Same(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool Same(Vec3 a, Vec3 b) { return Same(a.x, b.x) && Same(a.y, b.y) && Same(a.z, b.z); }
} // namespace

template <typename V>
void Transform::Change(V& field, V value) {
    if (Same(field, value)) return;
    // Stored before the notice goes out, so a listener that reads the Transform sees the new
    // value.
    field = value;
    if (Engine* engine = Engine::TryInstance()) engine->NotifyObjectChanged(owner_, ObjectChange::Placement);
}
// The inline setters in the header call Change from other source files, so each field type they
// use must be instantiated here.
template void Transform::Change<Vec3>(Vec3&, Vec3);
template void Transform::Change<float>(float&, float);

Transform* Transform::parent() const {
    GameObject* p = owner_.parent();
    return p ? &p->transform() : nullptr;
}

void Transform::SetParent(Transform* p, bool worldPositionStays) {
    owner_.SetParent(p ? &p->gameObject() : nullptr, worldPositionStays);
}

int Transform::childCount() const { return owner_.childCount(); }

Transform* Transform::GetChild(int index) const {
    GameObject* c = owner_.GetChild(index);
    return c ? &c->transform() : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* c = owner_.FindChild(path);
    return c ? &c->transform() : nullptr;
}

// Scale, then rotation, then translation, then the parent. With scale 2, rotation 90 and position
// (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 Transform::TransformPoint(Vec3 local) const {
    Vec3 scaled = Vec3::Scale(local, localScale_);
    Vec2 rotated = Rotate(scaled.XY(), localRotation_);
    Vec3 inParent{rotated.x + localPosition_.x, rotated.y + localPosition_.y, scaled.z + localPosition_.z};
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order, outermost parent first.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 d = inParent - localPosition_;
    Vec2 unrotated = Rotate(d.XY(), -localRotation_);
    return {SafeDiv(unrotated.x, localScale_.x), SafeDiv(unrotated.y, localScale_.y), SafeDiv(d.z, localScale_.z)};
}

Vec3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = parent();
    SetLocalPosition(p ? p->InverseTransformPoint(world) : world);
}

// Angles add up without wrapping: 270 under a parent at 180 reads 450.
float Transform::rotation() const {
    const Transform* p = parent();
    return p ? p->rotation() + localRotation_ : localRotation_;
}

void Transform::SetRotation(float worldDegrees) {
    const Transform* p = parent();
    SetLocalRotation(p ? worldDegrees - p->rotation() : worldDegrees);
}

// Multiplies per axis and ignores rotation, so it is not exact below a rotated child of an
// unevenly scaled parent.
Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vec3::Scale(p->lossyScale(), localScale_) : localScale_;
}

Vec2 Transform::TransformDirection(Vec2 local) const { return Rotate(local, rotation()); }

Vec2 Transform::InverseTransformDirection(Vec2 world) const { return Rotate(world, -rotation()); }

} // namespace engine
