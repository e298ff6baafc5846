#pragma once
// How a Spline field is written in content, in either of two forms:
//
//   {"closed": false, "points": [[0, 0], [2, 1.5], [4, 0]]}
//       a smooth path through the points (Spline::FromPoints);
//   {"closed": false, "knots": [{"position": [0, 0], "tangentOut": [1, 1]},
//                               {"position": [4, 0], "tangentIn": [-1, 1]}]}
//       knots with explicit Bezier handles (missing tangents are zero:
//       straight lines between knots).
//
// Points and tangents take the Vec3 forms of FieldCodec ([x, y] or [x, y, z]).
// An unknown key, or both "points" and "knots", is an error, so a misspelt
// key cannot silently leave a path empty. Written back in the knots form.

#include "engine/content/FieldCodec.hpp"
#include "engine/util/Spline.hpp"

namespace engine {

template <>
struct FieldCodec<Spline> {
    static std::string TypeName() { return "Spline"; }
    static void Read(const JsonValue& json, Spline& out, const FieldReader& reader);
    static JsonValue Write(const Spline& value);
};

} // namespace engine
