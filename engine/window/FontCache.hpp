#pragma once
// The images of text runs, drawn by the same Font that layout measured them
// with (FontLibrary), in white so the draw colour tints them. Run images
// unused for a few seconds are dropped.

#include <SDL2/SDL_render.h>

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
        /// Where the run's laid-out box starts in the image (ink may overhang it).
        int originX = 0;
        int originY = 0;
    };

    explicit FontCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    /// The image of `text` laid out at `pixelSize` and drawn at `rasterSize`
    /// pixels per em; null when nothing can be drawn.
    const Run* Get(const std::string& fontPath, int pixelSize, int rasterSize, const std::string& text);
    /// Called once a frame: drops run images not used for a while.
    void EndFrame();

private:
    SDL_Renderer* renderer_;
    struct CachedRun {
        Run run;
        uint64_t lastUsed = 0;
    };
    std::map<std::tuple<std::string, int, int, std::string>, CachedRun> runs_;
    uint64_t frame_ = 0;
};

} // namespace engine
