/*
 * Parses a sheet's JSON into immutable sprites and finds them by name. Parse checks each value as
 * it reads it, and the helpers throw a JsonError naming the place; the single catch turns that
 * into `error` and a null result. One bad sprite thus rejects the whole sheet, and callers never
 * see a half-filled one.
 */
#include "engine/render/SpriteSheet.hpp"

#include "engine/util/Json.hpp"

#include <cmath>

namespace engine {

namespace {

float FiniteNumber(const JsonValue& v, const std::string& where) {
    if (!v.is_number()) throw JsonError(where, "expected a number");
    double d = v.get<double>();
    // Checked as a double, before narrowing to float. Both signs are allowed, so callers that need
    // a positive number test that themselves.
    if (!std::isfinite(d) || std::fabs(d) > 1e7) throw JsonError(where, "number out of range");
    return static_cast<float>(d);
}

int PixelNumber(const JsonValue& v, const std::string& where) {
    // A fraction such as 12.5 is refused, not rounded.
    if (!v.is_number_integer()) throw JsonError(where, "expected a whole number of pixels");
    // Read wide, so that a large value fails the range check before it is narrowed to int. 0 and
    // 65535 are both accepted.
    long long n = v.get<long long>();
    if (n < 0 || n > 65535) throw JsonError(where, "pixel value out of range");
    return static_cast<int>(n);
}

} // namespace

std::shared_ptr<SpriteSheet> SpriteSheet::Parse(std::string_view json, const std::string& path,
                                                std::string& error) {
    auto sheet = std::make_shared<SpriteSheet>();
    sheet->path_ = path;
    try {
        JsonValue root = ParseJson(json);
        if (!root.is_object()) throw JsonError("expected an object");
        // Read before the sprites, because each one gets its own copy of the value. When absent,
        // the sheet's default stays.
        if (auto it = root.find("pixelsPerUnit"); it != root.end()) {
            sheet->pixelsPerUnit_ = FiniteNumber(*it, "pixelsPerUnit");
            // WorldSize divides by this. The test follows the conversion to float, so a number too
            // small for one, such as 1e-60, is refused as zero.
            if (sheet->pixelsPerUnit_ <= 0.0f) throw JsonError("pixelsPerUnit", "must be positive");
        }
        auto list = root.find("sprites");
        if (list == root.end() || !list->is_array()) throw JsonError("sprites", "expected an array");
        for (size_t i = 0; i < list->size(); ++i) {
            const JsonValue& s = (*list)[i];
            // Errors name the exact spot, for example "sprites[2].rect[1]" for the y value of the
            // third sprite.
            std::string at = "sprites[" + std::to_string(i) + "]";
            if (!s.is_object()) throw JsonError(at, "expected an object");
            auto sprite = std::make_shared<Sprite>();
            sprite->sheetPath = path;
            sprite->pixelsPerUnit = sheet->pixelsPerUnit_;
            auto name = s.find("name");
            if (name == s.end() || !name->is_string() || name->get_ref<const std::string&>().empty())
                throw JsonError(at + ".name", "expected a non-empty string");
            sprite->name = name->get<std::string>();
            auto rect = s.find("rect");
            if (rect == s.end() || !rect->is_array() || rect->size() != 4)
                throw JsonError(at + ".rect", "expected [x, y, width, height]");
            sprite->rect = {PixelNumber((*rect)[0], at + ".rect[0]"), PixelNumber((*rect)[1], at + ".rect[1]"),
                            PixelNumber((*rect)[2], at + ".rect[2]"), PixelNumber((*rect)[3], at + ".rect[3]")};
            // PixelNumber lets 0 through, which is right for x and y but would leave a sprite
            // without area here.
            if (sprite->rect.width == 0 || sprite->rect.height == 0)
                throw JsonError(at + ".rect", "width and height must be positive");
            // Optional: without it the pivot stays at the centre, 0.5, 0.5. Values outside 0 to 1
            // are accepted and put the pivot outside the rect.
            if (auto pivot = s.find("pivot"); pivot != s.end()) {
                if (!pivot->is_array() || pivot->size() != 2) throw JsonError(at + ".pivot", "expected [x, y]");
                sprite->pivot = {FiniteNumber((*pivot)[0], at + ".pivot[0]"),
                                 FiniteNumber((*pivot)[1], at + ".pivot[1]")};
            }
            // Optional as well, but in whole pixels, unlike the pivot's fractions.
            if (auto border = s.find("border"); border != s.end()) {
                if (!border->is_array() || border->size() != 4)
                    throw JsonError(at + ".border", "expected [left, bottom, right, top]");
                sprite->border = {static_cast<float>(PixelNumber((*border)[0], at + ".border[0]")),
                                  static_cast<float>(PixelNumber((*border)[1], at + ".border[1]")),
                                  static_cast<float>(PixelNumber((*border)[2], at + ".border[2]")),
                                  static_cast<float>(PixelNumber((*border)[3], at + ".border[3]"))};
            }
            sheet->sprites_.push_back(std::move(sprite));
        }
    } catch (const JsonError& e) {
        error = e.what();
        return nullptr;
    }
    return sheet;
}

// A linear search in file order, so the first of two sprites with the same name wins. The result
// shares ownership and stays valid after the sheet is gone.
std::shared_ptr<const Sprite> SpriteSheet::Find(std::string_view name) const {
    for (const auto& s : sprites_)
        if (s->name == name) return s;
    return nullptr;
}

} // namespace engine
