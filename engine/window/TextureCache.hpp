#pragma once
// The window's textures, loaded lazily by asset path (assets/<path>.png) with
// SDL_image and kept for the window's life. Hue-shifted copies are made on the
// CPU from the kept image and cached per step (a few per texture). A texture
// that cannot be loaded is logged once and drawn as nothing.

#include <SDL2/SDL_render.h>

#include <filesystem>
#include <list>
#include <map>
#include <string>
#include <utility>

namespace engine {

class TextureCache {
public:
    struct Texture {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };

    TextureCache(SDL_Renderer* renderer, std::filesystem::path assetsDir);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    /// The texture of an asset path (or the built-in particle dot), turned by a
    /// hue step (HueShift); null when it cannot be loaded.
    const Texture* Get(const std::string& path, int hueStep = 0);

private:
    struct Image {
        SDL_Surface* surface = nullptr; // null: failed
        Texture plain;
        std::list<std::pair<int, Texture>> shifted; // most recently used first
    };
    Image* Load(const std::string& path);
    Texture Upload(SDL_Surface* surface);

    SDL_Renderer* renderer_;
    std::filesystem::path assetsDir_;
    std::map<std::string, Image> images_;
};

} // namespace engine
