/*
 * Converts sprite fields between content JSON and shared sprites. Read splits the path, loads the
 * sheet through the content assets and looks the sprite up by name; each failure is reported to
 * the reader and leaves `out` as it was. Write joins the two parts again.
 */
#include "engine/render/Sprite.hpp"

#include "engine/content/Assets.hpp"
#include "engine/render/SpriteSheet.hpp"

namespace engine {

void FieldCodec<std::shared_ptr<const Sprite>>::Read(const JsonValue& json, std::shared_ptr<const Sprite>& out,
                                                     const FieldReader& reader) {
    if (json.is_null()) {
        out.reset();
        return;
    }
    if (!json.is_string()) {
        reader.Error("expected a sprite path (\"Sprites/sheet/sprite\"), got " + content_detail::Describe(json));
        return;
    }
    const std::string& path = json.get_ref<const std::string&>();
    // The last slash separates sheet and sprite: "UI/icons/star" is sprite "star" of sheet
    // "UI/icons". A sprite name containing a slash therefore cannot be addressed.
    size_t slash = path.rfind('/');
    if (!Assets::IsValidPath(path) || slash == std::string::npos) {
        reader.Error("invalid sprite path \"" + path + "\" (expected \"<sheet path>/<sprite name>\")");
        return;
    }
    std::string sheetPath = path.substr(0, slash);
    std::string name = path.substr(slash + 1);
    // Loaded even when only validating: the sprite's name is checked against the sheet.
    std::string error;
    auto sheet = Assets::TryLoad<SpriteSheet>(sheetPath, error);
    if (!sheet) {
        reader.Error(error);
        return;
    }
    auto sprite = sheet->Find(name);
    if (!sprite) {
        reader.Error("sprite sheet \"" + sheetPath + "\" has no sprite \"" + name + "\"");
        return;
    }
    out = std::move(sprite);
}

JsonValue FieldCodec<std::shared_ptr<const Sprite>>::Write(const std::shared_ptr<const Sprite>& value) {
    // A null sprite becomes JSON null, which Read turns back into an empty pointer.
    if (!value) return JsonValue();
    return JsonValue(value->sheetPath + "/" + value->name);
}

} // namespace engine
