#pragma once
// A colour gradient over 0..1 with separate colour keys and alpha keys, as a
// designer colours the aiming line by drag fraction. Blend mode interpolates
// linearly between the keys around t; Fixed mode takes the first key at or after
// t. Before the first key and after the last the end keys hold. No colour keys
// means white, no alpha keys means opaque.
//
// JSON form: {"mode":"blend"|"fixed",
//             "colorKeys":[{"color":{"r":1,"g":0,"b":0},"time":0}, ...],
//             "alphaKeys":[{"alpha":1,"time":0}, ...]}

#include "engine/core/Color.hpp"
#include "engine/util/Json.hpp"

#include <vector>

namespace engine {

/// A colour at a time in 0..1; the colour's own alpha is not used.
struct GradientColorKey {
    Color color;
    float time = 0.0f;
    constexpr bool operator==(const GradientColorKey&) const = default;
};
DAYLILY_JSON_RECORD(GradientColorKey, color, time)

struct GradientAlphaKey {
    float alpha = 1.0f;
    float time = 0.0f;
    constexpr bool operator==(const GradientAlphaKey&) const = default;
};
DAYLILY_JSON_RECORD(GradientAlphaKey, alpha, time)

enum class GradientMode { Blend, Fixed };

class Gradient {
public:
    Gradient() = default;
    Gradient(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys,
             GradientMode mode = GradientMode::Blend);

    /// Keys in any order; times are clamped to 0..1 and the keys sorted by time.
    void SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys);
    const std::vector<GradientColorKey>& ColorKeys() const { return colorKeys_; }
    const std::vector<GradientAlphaKey>& AlphaKeys() const { return alphaKeys_; }

    GradientMode Mode() const { return mode_; }
    void SetMode(GradientMode mode) { mode_ = mode; }

    /// The colour and alpha at time t (clamped to 0..1).
    Color Evaluate(float time) const;

private:
    std::vector<GradientColorKey> colorKeys_;
    std::vector<GradientAlphaKey> alphaKeys_;
    GradientMode mode_ = GradientMode::Blend;
};

void to_json(JsonValue& json, const Gradient& gradient);
void from_json(const JsonValue& json, Gradient& gradient);

} // namespace engine
