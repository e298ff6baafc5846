/*
 * Keeps one texture per combination of font, layout size, raster size and text. Get returns a
 * stored run or rasterises a new one, with the coverage as the alpha of a white image, and stamps
 * it with the current frame. EndFrame advances that frame and destroys runs left unstamped too
 * long, so a pointer from Get must not be kept past it.
 */
#include "engine/window/FontCache.hpp"

#include "engine/ui/FontLibrary.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr uint64_t kKeepFrames = 180;
constexpr int kLargestSize = 1024;
} // namespace

FontCache::~FontCache() {
    for (auto& [key, cached] : runs_)
        if (cached.run.texture) SDL_DestroyTexture(cached.run.texture);
}

const FontCache::Run* FontCache::Get(const std::string& fontPath, int pixelSize, int rasterSize,
                                     const std::string& text) {
    if (text.empty() || pixelSize <= 0 || rasterSize <= 0) return nullptr;
    // Limited before the key is made, so oversized requests share one entry.
    pixelSize = std::min(pixelSize, kLargestSize);
    rasterSize = std::min(rasterSize, kLargestSize);
    auto key = std::make_tuple(fontPath, pixelSize, rasterSize, text);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.run.texture ? &it->second.run : nullptr;
    }
    // The entry is stored before anything can fail. A failed run keeps its null texture, and later
    // calls return null at the lookup without trying again until the entry expires.
    CachedRun& cached = runs_[key];
    cached.lastUsed = frame_;
    const TextBitmap bitmap = FontLibrary::Get(fontPath).font->Rasterize(text, pixelSize, rasterSize);
    if (bitmap.width <= 0 || bitmap.height <= 0) return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, bitmap.width, bitmap.height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return nullptr;
    SDL_LockSurface(surface);
    for (int y = 0; y < bitmap.height; ++y) {
        // Rows are stepped by pitch, which may be larger than width * 4.
        auto* row = static_cast<uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(y) * surface->pitch;
        for (int x = 0; x < bitmap.width; ++x) {
            uint8_t* px = row + static_cast<ptrdiff_t>(x) * 4;
            px[0] = px[1] = px[2] = 255;
            px[3] = bitmap.coverage[static_cast<size_t>(y) * bitmap.width + x];
        }
    }
    SDL_UnlockSurface(surface);
    cached.run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.run.width = bitmap.width;
    cached.run.height = bitmap.height;
    cached.run.originX = bitmap.originX;
    cached.run.originY = bitmap.originY;
    SDL_FreeSurface(surface);
    if (!cached.run.texture) return nullptr;
    SDL_SetTextureBlendMode(cached.run.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.run.texture, SDL_ScaleModeLinear);
    return &cached.run;
}

void FontCache::EndFrame() {
    ++frame_;
    for (auto it = runs_.begin(); it != runs_.end();) {
        // A run last used in frame 10 is still kept at frame 190 and dropped at 191.
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
