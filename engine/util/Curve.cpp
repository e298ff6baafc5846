/*
 * Builds, evaluates and stores keyframe curves. Each way of filling a curve keeps the keys sorted
 * by time, and Evaluate depends on that order for its binary search. Reading from JSON goes
 * through SetKeys too, so a file may list keys in any order.
 */
#include "engine/util/Curve.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
bool EarlierThan(const Keyframe& a, const Keyframe& b) { return a.time < b.time; }
} // namespace

Curve::Curve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero, so the slope is 0 then.
    float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
    return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

Curve Curve::EaseInOut(float t0, float v0, float t1, float v1) {
    return Curve({{t0, v0, 0.0f, 0.0f}, {t1, v1, 0.0f, 0.0f}});
}

Curve Curve::Constant(float v) { return Curve({{0.0f, v, 0.0f, 0.0f}, {1.0f, v, 0.0f, 0.0f}}); }

void Curve::SetKeys(std::vector<Keyframe> keys) {
    keys_ = std::move(keys);
    std::stable_sort(keys_.begin(), keys_.end(), EarlierThan);
}

void Curve::AddKey(const Keyframe& key) {
    keys_.insert(std::upper_bound(keys_.begin(), keys_.end(), key, EarlierThan), key);
}

float Curve::Evaluate(float time) const {
    if (keys_.empty()) return 0.0f;
    // NaN compares false with everything and would slip past both range checks, so it takes the
    // first value.
    if (std::isnan(time) || time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;

    // The segment [a, b] with a.time <= time < b.time, so b.time - a.time > 0.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), Keyframe{time, 0, 0, 0}, EarlierThan);
    // The checks above leave time strictly inside the keys, so next is neither begin nor end.
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    float dt = b.time - a.time;
    float s = (time - a.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    // Tangents are scaled by dt because s runs from 0 to 1. EaseInOut(0, 0, 2, 10) at 0.5 has s =
    // 0.25, h01 = 0.15625 and gives 1.5625.
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void to_json(JsonValue& json, const Curve& curve) {
    json = JsonValue::object();
    json["keys"] = ToJsonValue(curve.Keys());
}

void from_json(const JsonValue& json, Curve& curve) {
    json_detail::RequireObject(json, "Curve");
    std::vector<Keyframe> keys;
    json_detail::ReadField(json, "keys", keys);
    curve.SetKeys(std::move(keys));
}

} // namespace engine
