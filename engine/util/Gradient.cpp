/*
 * Stores colour and alpha keys as two independent sorted lists and samples them at a time. SetKeys
 * clamps and sorts both, which the search in Around relies on. Evaluate looks up each list on its
 * own, so their key counts and times may differ, and then joins the results into one colour.
 */
#include "engine/util/Gradient.hpp"

#include "engine/util/Mathf.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// NaN becomes 0 first, because it would break the ordering that the sort requires. Keys with equal
// times stay in the order given.
template <typename Key>
void SortAndClamp(std::vector<Key>& keys) {
    for (Key& k : keys) k.time = std::isnan(k.time) ? 0.0f : Mathf::Clamp01(k.time);
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
}

// The two keys around t and how far t lies from the first to the second. In Fixed
// mode (and on a key, or outside the keys) both are the same key.
template <typename Key>
struct Span {
    const Key* a;
    const Key* b;
    float fraction;
};

// Needs a non-empty, sorted list. The result points into that list, so it holds only while the
// list is unchanged.
template <typename Key>
Span<Key> Around(const std::vector<Key>& keys, float t, GradientMode mode) {
    auto atOrAfter = std::find_if(keys.begin(), keys.end(), [t](const Key& k) { return k.time >= t; });
    if (atOrAfter == keys.end()) return {&keys.back(), &keys.back(), 0.0f};
    // Testing for the first key here also keeps the step back to the previous key below within the
    // list.
    if (mode == GradientMode::Fixed || atOrAfter == keys.begin() || atOrAfter->time == t) {
        return {&*atOrAfter, &*atOrAfter, 0.0f};
    }
    const Key& a = *(atOrAfter - 1);
    const Key& b = *atOrAfter;
    // Here a.time < t < b.time, so the divisor is positive. With keys at 0.2 and 0.6, t = 0.3
    // gives 0.25.
    return {&a, &b, (t - a.time) / (b.time - a.time)};
}

} // namespace

Gradient::Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
                   GradientMode mode)
    : mode_(mode) {
    SetKeys(std::move(colorKeys), std::move(alphaKeys));
}

void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    colorKeys_ = std::move(colorKeys);
    alphaKeys_ = std::move(alphaKeys);
    SortAndClamp(colorKeys_);
    SortAndClamp(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    float t = std::isnan(time) ? 0.0f : Mathf::Clamp01(time);
    Color result = Color::White();
    if (!colorKeys_.empty()) {
        auto s = Around(colorKeys_, t, mode_);
        result = Color::Lerp(s.a->color, s.b->color, s.fraction);
    }
    // Drops the alpha that came from the colour keys; it stays 1 when there are no alpha keys.
    result.a = 1.0f;
    if (!alphaKeys_.empty()) {
        auto s = Around(alphaKeys_, t, mode_);
        result.a = Mathf::LerpUnclamped(s.a->alpha, s.b->alpha, s.fraction);
    }
    return result;
}

void to_json(JsonValue& json, const Gradient& gradient) {
    json = JsonValue::object();
    json["mode"] = gradient.Mode() == GradientMode::Fixed ? "fixed" : "blend";
    json["colorKeys"] = ToJsonValue(gradient.ColorKeys());
    json["alphaKeys"] = ToJsonValue(gradient.AlphaKeys());
}

void from_json(const JsonValue& json, Gradient& gradient) {
    json_detail::RequireObject(json, "Gradient");
    std::string mode = "blend";
    // A missing mode leaves "blend" in place, but an unknown one throws.
    json_detail::ReadField(json, "mode", mode);
    if (mode != "blend" && mode != "fixed") {
        throw JsonError("mode", "expected \"blend\" or \"fixed\", got \"" + mode + "\"");
    }
    std::vector<GradientColorKey> colorKeys;
    std::vector<GradientAlphaKey> alphaKeys;
    json_detail::ReadField(json, "colorKeys", colorKeys);
    json_detail::ReadField(json, "alphaKeys", alphaKeys);
    // Assigned only once everything has been read, so an error leaves the target gradient as it
    // was. The constructor clamps and sorts the keys read.
    gradient = Gradient(std::move(colorKeys), std::move(alphaKeys),
                        mode == "fixed" ? GradientMode::Fixed : GradientMode::Blend);
}

} // namespace engine
