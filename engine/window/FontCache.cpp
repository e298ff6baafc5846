#include "engine/window/FontCache.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>

namespace engine {

namespace {
constexpr const char* kFallbacks[] = {"/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                                      "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"};
constexpr uint64_t kKeepFrames = 180;
} // namespace

FontCache::~FontCache() {
    for (auto& [key, cached] : runs_)
        if (cached.run.texture) SDL_DestroyTexture(cached.run.texture);
    for (auto& [key, font] : fonts_)
        if (font) TTF_CloseFont(font);
}

TTF_Font* FontCache::Font(const std::string& fontPath, int pixelSize) {
    auto key = std::make_pair(fontPath, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    TTF_Font* font = fontPath.empty() ? nullptr : TTF_OpenFont(fontPath.c_str(), pixelSize);
    if (!font) {
        if (!reported_[fontPath]) {
            reported_[fontPath] = true;
            Log::Warning("Font '{0}' could not be opened ({1}); drawing with a fallback font.", fontPath,
                         std::string(TTF_GetError()));
        }
        for (const char* fallback : kFallbacks)
            if ((font = TTF_OpenFont(fallback, pixelSize))) break;
    }
    fonts_[key] = font;
    return font;
}

const FontCache::Run* FontCache::Get(const std::string& fontPath, int pixelSize, const std::string& text) {
    if (text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, 1024);
    auto key = std::make_tuple(fontPath, pixelSize, text);
    if (auto it = runs_.find(key); it != runs_.end()) {
        it->second.lastUsed = frame_;
        return it->second.run.texture ? &it->second.run : nullptr;
    }
    CachedRun& cached = runs_[key];
    cached.lastUsed = frame_;
    TTF_Font* font = Font(fontPath, pixelSize);
    if (!font) return nullptr;
    SDL_Surface* surface = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!surface) return nullptr;
    cached.run.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    cached.run.width = surface->w;
    cached.run.height = surface->h;
    SDL_FreeSurface(surface);
    if (!cached.run.texture) return nullptr;
    SDL_SetTextureBlendMode(cached.run.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(cached.run.texture, SDL_ScaleModeLinear);
    return &cached.run;
}

void FontCache::EndFrame() {
    ++frame_;
    for (auto it = runs_.begin(); it != runs_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            if (it->second.run.texture) SDL_DestroyTexture(it->second.run.texture);
            it = runs_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
