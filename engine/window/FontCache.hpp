#pragma once
// Fonts (per file and pixel size) and the images of text runs drawn with
// SDL_ttf, in white so the draw colour tints them. Run images unused for a
// few seconds are dropped; a font file that cannot be opened falls back to
// Quicksand Bold, then DejaVu Sans, and is logged once.

#include <SDL2/SDL_render.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

namespace engine {

class FontCache {
public:
    struct Run {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    explicit FontCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The image of `text` in the font at `pixelSize`; null when nothing can be drawn.
    const Run* Get(const std::string& fontPath, int pixelSize, const std::string& text);
    /// Called once a frame: drops run images not used for a while.
    void EndFrame();

private:
    TTF_Font* Font(const std::string& fontPath, int pixelSize);

    SDL_Renderer* renderer_;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_; // null: could not open
    struct CachedRun {
        Run run;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, std::string>, CachedRun> runs_;
    std::map<std::string, bool> reported_;
    uint64_t frame_ = 0;
};

} // namespace engine
