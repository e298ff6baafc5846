#include "engine/tween/Tweens.hpp"

#include "engine/tween/TweenSystem.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine::Tweens {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Exact at both ends, unlike a + (b - a) * t, so a finished tween sits on its target.
float Mix(float a, float b, float t) { return a * (1.0f - t) + b * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return {Mix(a.x, b.x, t), Mix(a.y, b.y, t), Mix(a.z, b.z, t)}; }

// A tween of one transform property: `get` reads the start, `set` writes each step's value.
// The system only runs the applier while the object lives, so the raw pointer is safe.
template <typename T, typename Get, typename Set>
TweenHandle TransformTween(GameObject& target, T to, float duration, Get get, Set set) {
    GameObject* object = &target;
    return TweenSystem::Current().Add(
        [object, to, get, set]() -> Tween::Applier {
            const T from = get(object->transform());
            return [object, from, to, set](float e) { set(object->transform(), Mix(from, to, e)); };
        },
        duration, object);
}

// One axis (0: x, 1: y) of the world or local position; the other axes stay as they are,
// so an x tween and a y tween can run on one object together.
TweenHandle AxisTween(GameObject& target, float to, float duration, bool local, int axis) {
    auto component = [axis](Vec3& p) -> float& { return axis == 0 ? p.x : p.y; };
    return TransformTween(
        target, to, duration,
        [local, component](Transform& t) {
            Vec3 p = local ? t.localPosition() : t.position();
            return component(p);
        },
        [local, component](Transform& t, float v) {
            Vec3 p = local ? t.localPosition() : t.position();
            component(p) = v;
            if (local) t.SetLocalPosition(p);
            else t.SetPosition(p);
        });
}

} // namespace

TweenHandle Move(GameObject& target, Vec3 to, float duration) {
    return TransformTween(
        target, to, duration, [](Transform& t) { return t.position(); },
        [](Transform& t, Vec3 v) { t.SetPosition(v); });
}

TweenHandle MoveX(GameObject& target, float to, float duration) { return AxisTween(target, to, duration, false, 0); }

TweenHandle MoveY(GameObject& target, float to, float duration) { return AxisTween(target, to, duration, false, 1); }

TweenHandle LocalMove(GameObject& target, Vec3 to, float duration) {
    return TransformTween(
        target, to, duration, [](Transform& t) { return t.localPosition(); },
        [](Transform& t, Vec3 v) { t.SetLocalPosition(v); });
}

TweenHandle LocalMoveX(GameObject& target, float to, float duration) {
    return AxisTween(target, to, duration, true, 0);
}

TweenHandle LocalMoveY(GameObject& target, float to, float duration) {
    return AxisTween(target, to, duration, true, 1);
}

TweenHandle Scale(GameObject& target, Vec3 to, float duration) {
    return TransformTween(
        target, to, duration, [](Transform& t) { return t.localScale(); },
        [](Transform& t, Vec3 v) { t.SetLocalScale(v); });
}

TweenHandle Scale(GameObject& target, float to, float duration) { return Scale(target, Vec3{to, to, to}, duration); }

TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato, float elasticity) {
    GameObject* object = &target;
    const float swings = static_cast<float>(std::max(vibrato, 1));
    const float back = std::clamp(std::isfinite(elasticity) ? elasticity : 1.0f, 0.0f, 1.0f);
    return TweenSystem::Current().Add(
        [object, punch, swings, back]() -> Tween::Applier {
            const Vec3 start = object->transform().localScale();
            return [object, punch, swings, back, start](float e) {
                // One half sine per swing, odd swings to the far side, under a linear decay to zero at e = 1.
                float wave = std::sin(kPi * swings * e);
                if (wave < 0.0f) wave *= back;
                const float k = wave * (1.0f - e);
                object->transform().SetLocalScale(start + punch * k);
            };
        },
        duration, object);
}

TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate, GameObject* target) {
    return TweenSystem::Current().Add(
        [from, to, onUpdate = std::move(onUpdate)]() -> Tween::Applier {
            return [from, to, onUpdate](float e) {
                if (onUpdate) onUpdate(Mix(from, to, e));
            };
        },
        duration, target);
}

TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
               GameObject* target) {
    if (!getter || !setter) throw std::invalid_argument("Tweens::To needs both a getter and a setter.");
    return TweenSystem::Current().Add(
        [getter = std::move(getter), setter = std::move(setter), to]() -> Tween::Applier {
            const float from = getter();
            return [from, to, setter](float e) { setter(Mix(from, to, e)); };
        },
        duration, target);
}

void KillAll(GameObject& target, bool complete) { TweenSystem::Current().KillAll(target, complete); }

} // namespace engine::Tweens
