#pragma once
// A float-to-float curve through keyframes, as a designer sets a response (the
// launch strength by drag length). Between two keys the value follows a cubic
// Hermite segment with the first key's out-tangent and the second key's
// in-tangent (slopes in value per unit of time); before the first key and after
// the last it holds their values. An empty curve is 0 everywhere.
//
// JSON form: {"keys":[{"time":0,"value":0,"inTangent":0,"outTangent":1}, ...]}.

#include "engine/util/Json.hpp"

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
    constexpr bool operator==(const Keyframe&) const = default;
};
DAYLILY_JSON_RECORD(Keyframe, time, value, inTangent, outTangent)

class Curve {
public:
    Curve() = default;
    /// Keys in any order; they are kept sorted by time (equal times keep their order,
    /// which makes a jump: at that time the later key's value holds).
    explicit Curve(std::vector<Keyframe> keys);

    /// A straight line from (t0, v0) to (t1, v1).
    static Curve Linear(float t0, float v0, float t1, float v1);
    /// From (t0, v0) to (t1, v1) with flat ends: the smoothstep shape.
    static Curve EaseInOut(float t0, float v0, float t1, float v1);
    /// The value v everywhere (keys at 0 and 1).
    static Curve Constant(float v);

    float Evaluate(float time) const;

    /// Inserts a key in time order, after any key with the same time.
    void AddKey(const Keyframe& key);
    void SetKeys(std::vector<Keyframe> keys);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    bool operator==(const Curve&) const = default;

private:
    std::vector<Keyframe> keys_;
};

void to_json(JsonValue& json, const Curve& curve);
void from_json(const JsonValue& json, Curve& curve);

} // namespace engine
