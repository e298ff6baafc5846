#pragma once
// Rotating the hue of an image on the CPU, for the "_HueShift" material
// property. A rotation about the grey axis of RGB space (luminance is kept
// roughly, as a shader would do it); alpha is untouched. Shifts are quantised
// to 1/64 of a turn so a slowly changing shift reuses a handful of images.

#include <SDL2/SDL_surface.h>

namespace engine {

class HueShift {
public:
    static constexpr int kSteps = 64;

    /// The step of a shift (any real number of turns) in 0..kSteps-1.
    static int Step(float shift);
    /// A new RGBA32 copy of `source` with its hue turned by step / kSteps of a
    /// turn; null when the copy cannot be made.
    static SDL_Surface* Apply(SDL_Surface* source, int step);
    /// One colour (0..255 components) turned by `turns` of a full hue turn.
    static void RotatePixel(float turns, unsigned char& r, unsigned char& g, unsigned char& b);
};

} // namespace engine
