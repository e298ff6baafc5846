/*
 * Turns the hue of colours by rotating their RGB values about the grey axis. Step reduces a shift
 * to a whole step, and Apply builds one matrix for that step and runs it over a copy of an image.
 */
#include "engine/window/HueShift.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace engine {

namespace {
struct Matrix {
    float m[9];
};

// Rotation by `turns` about the (1, 1, 1) axis (Rodrigues' formula).
Matrix HueMatrix(float turns) {
    float a = turns * 2.0f * std::numbers::pi_v<float>;
    float c = std::cos(a), s = std::sin(a);
    float k = (1.0f - c) / 3.0f;
    float r = std::sqrt(1.0f / 3.0f) * s;
    // Each row sums to c + 3k = 1, so greys stay as they are.
    return {{c + k, k - r, k + r, k + r, c + k, k - r, k - r, k + r, c + k}};
}

unsigned char Clamp(float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 255.0f) + 0.5f); }

void Rotate(const Matrix& m, unsigned char& r, unsigned char& g, unsigned char& b) {
    // Copied first, because r and g are overwritten while the old values are still needed.
    float fr = r, fg = g, fb = b;
    r = Clamp(m.m[0] * fr + m.m[1] * fg + m.m[2] * fb);
    g = Clamp(m.m[3] * fr + m.m[4] * fg + m.m[5] * fb);
    b = Clamp(m.m[6] * fr + m.m[7] * fg + m.m[8] * fb);
}
} // namespace

int HueShift::Step(float shift) {
    if (!std::isfinite(shift)) return 0;
    // Subtracting the floor wraps negative shifts too: -0.25 becomes 0.75.
    float frac = shift - std::floor(shift);
    int step = static_cast<int>(std::lround(frac * kSteps));
    // A fraction just below 1 can round up to kSteps, a full turn, which wraps to 0.
    return step % kSteps;
}

void HueShift::RotatePixel(float turns, unsigned char& r, unsigned char& g, unsigned char& b) {
    Rotate(HueMatrix(turns), r, g, b);
}

SDL_Surface* HueShift::Apply(SDL_Surface* source, int step) {
    if (!source) return nullptr;
    // The source is left unchanged, and the caller must free the returned copy.
    SDL_Surface* out = SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_RGBA32, 0);
    if (!out) return nullptr;
    Matrix m = HueMatrix(static_cast<float>(step) / kSteps);
    SDL_LockSurface(out);
    for (int y = 0; y < out->h; ++y) {
        auto* row = static_cast<uint8_t*>(out->pixels) + y * out->pitch;
        for (int x = 0; x < out->w; ++x) {
            uint8_t* px = row + x * 4; // RGBA32 is R, G, B, A in memory order
            if (px[3] == 0) continue;
            Rotate(m, px[0], px[1], px[2]);
        }
    }
    SDL_UnlockSurface(out);
    return out;
}

} // namespace engine
