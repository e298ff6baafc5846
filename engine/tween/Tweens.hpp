#pragma once
// Tweens on scene objects and on plain values, run by the engine's TweenSystem
// (which must have been added; these throw std::logic_error otherwise).
//
//     Tweens::LocalMoveX(panel, -800, 0.25f).SetEase(Ease::InSine).OnComplete([&] { ... });
//
// Every start value is read when the tween starts (after its delay). Every
// tween ends exactly on its end value. Tweens on an object stop, without
// further callbacks, once it is freed. A new tween on a value already being
// tweened does not replace the old one: both run and the newest sets the value
// last each frame; kill the old one (TweenHandle::Kill, KillAll) to stop it.

#include "engine/core/GameObject.hpp"
#include "engine/core/Vector.hpp"
#include "engine/tween/TweenHandle.hpp"

#include <functional>

namespace engine::Tweens {

/// World position.
TweenHandle Move(GameObject& target, Vec3 to, float duration);
/// World x (or y) only; the other axes keep whatever they have at each step.
TweenHandle MoveX(GameObject& target, float to, float duration);
TweenHandle MoveY(GameObject& target, float to, float duration);

/// Position local to the parent.
TweenHandle LocalMove(GameObject& target, Vec3 to, float duration);
TweenHandle LocalMoveX(GameObject& target, float to, float duration);
TweenHandle LocalMoveY(GameObject& target, float to, float duration);

/// Local scale.
TweenHandle Scale(GameObject& target, Vec3 to, float duration);
TweenHandle Scale(GameObject& target, float to, float duration);

/// Shakes the local scale around its start value: it swings out by up to
/// `punch` and back across the start `vibrato` times in all, the swings shrinking
/// to nothing, and ends exactly at the start scale. `elasticity` (0..1) scales
/// the swings to the far side of the start (0: never below it).
TweenHandle PunchScale(GameObject& target, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1.0f);

/// Tweens a number from `from` to `to`, handing each step's value to `onUpdate`
/// (the last one is exactly `to`). With a `target`, it ends when that object is freed.
TweenHandle Value(float from, float to, float duration, std::function<void(float)> onUpdate,
                  GameObject* target = nullptr);

/// Tweens any float property through a getter and a setter, e.g. the alpha of a
/// canvas group, image or sprite: the start value is the getter's when the tween
/// starts. `target` is the object the property belongs to (its freeing ends the
/// tween). Throws std::invalid_argument without a getter or setter.
TweenHandle To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration,
               GameObject* target = nullptr);

/// Kills every tween on `target` (see TweenHandle::Kill); not those on its children.
void KillAll(GameObject& target, bool complete = false);

} // namespace engine::Tweens
