#pragma once
// A sprite sheet: one texture and the named sprites cut from it, in file order.
// On disk: assets/<path>.png and assets/<path>.sheet.json:
//   {"pixelsPerUnit": 128,
//    "sprites": [{"name": "frog_green_0", "rect": [x, y, w, h], "pivot": [0.5, 0.5]}]}
// rect in pixels from the PNG's top-left corner, pivot as fractions of the rect
// from its bottom-left corner (default the centre); stretchable pieces add
// "border": [left, bottom, right, top] in pixels for nine-slicing. Only the JSON is read here;
// the window loads the texture itself.

#include "engine/render/Sprite.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SpriteSheet {
public:
    /// Parses a sheet file's text. Null, with `error` set (naming the fault's
    /// place, e.g. "sprites[2].rect"), when the text is not a valid sheet.
    static std::shared_ptr<SpriteSheet> Parse(std::string_view json, const std::string& path,
                                              std::string& error);

    const std::string& path() const { return path_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    const std::vector<std::shared_ptr<const Sprite>>& sprites() const { return sprites_; }
    int Count() const { return static_cast<int>(sprites_.size()); }

    /// The first sprite with exactly this name; null if none.
    std::shared_ptr<const Sprite> Find(std::string_view name) const;

private:
    std::string path_;
    float pixelsPerUnit_ = 100.0f;
    std::vector<std::shared_ptr<const Sprite>> sprites_;
};

} // namespace engine
