/*
 * Get asks Load for the path's Image, which is read or drawn on first use, and returns its plain
 * texture or a hue-turned one from a short list. The RGBA32 surface stays in memory beside the
 * texture because turned copies are computed from it. The cache owns these surfaces and textures,
 * and the renderer has to outlive it, since destroying an SDL renderer also frees its textures.
 */
#include "engine/window/TextureCache.hpp"

#include "engine/core/Log.hpp"
#include "engine/render/AssetPath.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/window/HueShift.hpp"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
constexpr size_t kShiftedPerImage = 6;

// A soft white dot for particles without a texture.
SDL_Surface* MakeDot() {
    const int size = 64;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return nullptr;
    SDL_LockSurface(s);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float dx = (x + 0.5f) / size * 2.0f - 1.0f, dy = (y + 0.5f) / size * 2.0f - 1.0f;
            float d = std::sqrt(dx * dx + dy * dy);
            float a = std::clamp(1.0f - d, 0.0f, 1.0f);
            a = a * a * (3.0f - 2.0f * a);
            auto* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
            // Colour stays white even where alpha is 0, so linear filtering does not darken the
            // rim.
            px[0] = px[1] = px[2] = 255;
            px[3] = static_cast<Uint8>(a * 255.0f);
        }
    SDL_UnlockSurface(s);
    return s;
}
} // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)) {}

TextureCache::~TextureCache() {
    for (auto& [path, image] : images_) {
        if (image.plain.texture) SDL_DestroyTexture(image.plain.texture);
        for (auto& [step, t] : image.shifted)
            if (t.texture) SDL_DestroyTexture(t.texture);
        if (image.surface) SDL_FreeSurface(image.surface);
    }
}

TextureCache::Texture TextureCache::Upload(SDL_Surface* surface) {
    Texture t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    if (!t.texture) return t;
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    t.width = surface->w;
    t.height = surface->h;
    return t;
}

TextureCache::Image* TextureCache::Load(const std::string& path) {
    auto it = images_.find(path);
    // An entry without a surface is an earlier failure: it gives null without another load attempt
    // or log line.
    if (it != images_.end()) return it->second.surface ? &it->second : nullptr;
    // The entry is made before loading, so the early returns below leave it behind as the failure
    // mark. Map nodes do not move, so the returned pointer survives later insertions.
    Image& image = images_[path];
    SDL_Surface* loaded = nullptr;
    if (path == kParticleTexture) {
        loaded = MakeDot();
    } else if (!AssetPath::IsValid(path)) {
        Log::Error("Texture path '{0}' is not a valid asset path.", path);
        return nullptr;
    } else {
        std::filesystem::path file = assetsDir_ / (path + ".png");
        loaded = IMG_Load(file.string().c_str());
        if (!loaded) {
            Log::Error("Texture '{0}' could not be loaded: {1}", path, std::string(IMG_GetError()));
            return nullptr;
        }
    }
    if (!loaded) return nullptr;
    image.surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!image.surface) return nullptr;
    image.plain = Upload(image.surface);
    if (!image.plain.texture) {
        Log::Error("Texture '{0}' could not be uploaded: {1}", path, std::string(SDL_GetError()));
        SDL_FreeSurface(image.surface);
        // Without this reset a later Load would take the freed surface for a loaded image, and the
        // destructor would free it again.
        image.surface = nullptr;
        return nullptr;
    }
    return &image;
}

const TextureCache::Texture* TextureCache::Get(const std::string& path, int hueStep) {
    Image* image = Load(path);
    if (!image) return nullptr;
    // The % operator keeps the sign, so -1 is wrapped to 63; 64 becomes 0, the plain texture.
    hueStep = ((hueStep % HueShift::kSteps) + HueShift::kSteps) % HueShift::kSteps;
    if (hueStep == 0) return &image->plain;
    for (auto it = image->shifted.begin(); it != image->shifted.end(); ++it)
        if (it->first == hueStep) {
            // splice relinks the node without copying it, so pointers already handed out stay
            // valid.
            image->shifted.splice(image->shifted.begin(), image->shifted, it);
            return &image->shifted.front().second;
        }
    SDL_Surface* turned = HueShift::Apply(image->surface, hueStep);
    // A failed turn shows the unturned picture and is not cached, so the next call tries again.
    if (!turned) return &image->plain;
    Texture t = Upload(turned);
    SDL_FreeSurface(turned);
    if (!t.texture) return &image->plain;
    image->shifted.emplace_front(hueStep, t);
    if (image->shifted.size() > kShiftedPerImage) {
        // A seventh copy pushes out the least recently used one, so a pointer to a turned texture
        // holds only until later calls for the same image evict it.
        SDL_DestroyTexture(image->shifted.back().second.texture);
        image->shifted.pop_back();
    }
    return &image->shifted.front().second;
}

} // namespace engine
