#pragma once
// A path on a scene object: a Spline in the object's local space, read in
// world space through the object's transform, so a path set in a template
// moves, turns and scales with the template's copy. Followers name the object
// that carries it.
//
//   {"type": "SplinePath", "spline": {"points": [[0, 0], [2, 1.5], [4, 0]]}}
//
// t runs from 0 to 1 along the path by arc length (see Spline). With a
// non-uniform scale the world path is stretched, so equal steps of t are then
// only nearly equal distances; keep path objects uniformly scaled.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Vector.hpp"
#include "engine/scene/SplineFieldCodec.hpp" // content form of the field
#include "engine/util/Spline.hpp"

namespace engine {

class SplinePath : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The path in the object's local space.
    Spline spline;

    /// The number of control points.
    int Count() const { return spline.Count(); }
    /// The world point at arc-length fraction t (clamped to 0..1).
    Vec3 EvaluatePosition(float t) const;
    /// The unit world direction of travel at t (towards growing t); zero when
    /// the path has no length.
    Vec3 EvaluateTangent(float t) const;
    /// The path's length in world units.
    float GetLength() const;
};

} // namespace engine
