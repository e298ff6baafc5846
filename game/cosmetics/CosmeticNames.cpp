/*
 * Checks cosmetic names against the installed assets and turns a name back into its sprite or
 * trail. Sprite names are parsed into a sheet path first, and the sprite is then looked up in that
 * sheet; trail names are compared with the listed assets. The static helpers do the parsing and
 * loading, while the class behind Installed adds the rule of which kind a name belongs to.
 */
#include "game/cosmetics/CosmeticNames.hpp"

#include "engine/content/Assets.hpp"
#include "engine/render/RenderAssets.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteSheet.hpp"
#include "game/cosmetics/PlayerTrail.hpp"

#include <algorithm>
#include <cctype>

namespace game {

namespace {

// Caps the frame part of a name: "frog_red_9999" still parses, "frog_red_10000" does not.
constexpr std::size_t kMaxFrameDigits = 4;

// The cast to unsigned char is needed because the character functions are undefined for negative
// char values, which non-ASCII bytes can give.
bool IsWord(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0;
    });
}

bool IsFrame(std::string_view s) {
    return !s.empty() && s.size() <= kMaxFrameDigits && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
}

std::string LastPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

class InstalledNames : public CosmeticNames {
public:
    bool IsSkinSprite(std::string_view name) const override { return InSheetOfKind(name, "frog"); }
    bool IsCostumeSprite(std::string_view name) const override { return InSheetOfKind(name, "costume"); }
    // "None" is accepted before the folder is listed, since it needs no asset. Any other name must
    // equal a listed asset's last path part exactly, case included.
    bool IsTrail(std::string_view name) const override {
        if (name == kNoTrail) return true;
        for (const std::string& path : engine::Assets::List<PlayerTrail>(kTrailsFolder))
            if (LastPart(path) == name) return true;
        return false;
    }

private:
    // Compares the whole first word, not a prefix: "frogs_red_0" yields "frogs" and is refused as
    // a skin. The cheap comparison comes first, so a sheet is loaded only for a name of the right
    // kind.
    static bool InSheetOfKind(std::string_view name, std::string_view kind) {
        const auto first = name.find('_');
        if (first == std::string_view::npos || name.substr(0, first) != kind) return false;
        return FindSprite(name) != nullptr;
    }
};

} // namespace

// For "frog_red_12" the underscores are at 4 and 8, giving "frog", "red" and "12", and the result
// is "Sprites/frog_red". A third underscore falls into the frame part and fails the digit test.
// Slashes and dots fail too, so a name cannot lead to another folder.
std::optional<std::string> CosmeticNames::SheetOf(std::string_view name) {
    const auto first = name.find('_');
    if (first == std::string_view::npos) return std::nullopt;
    const auto second = name.find('_', first + 1);
    if (second == std::string_view::npos) return std::nullopt;
    const std::string_view a = name.substr(0, first);
    const std::string_view b = name.substr(first + 1, second - first - 1);
    const std::string_view n = name.substr(second + 1);
    if (!IsWord(a) || !IsWord(b) || !IsFrame(n)) return std::nullopt;
    return "Sprites/" + std::string(name.substr(0, second));
}

bool CosmeticNames::IsTrailName(std::string_view name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
    });
}

std::shared_ptr<const engine::Sprite> CosmeticNames::FindSprite(std::string_view name) {
    const std::optional<std::string> sheetPath = SheetOf(name);
    if (!sheetPath) return nullptr;
    const std::shared_ptr<const engine::SpriteSheet> sheet = engine::RenderAssets::TryLoadSpriteSheet(*sheetPath);
    return sheet ? sheet->Find(name) : nullptr;
}

// A listed trail that does not load is left out, so callers get no null entries.
std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> CosmeticNames::LoadTrails() {
    std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> out;
    for (const std::string& path : engine::Assets::List<PlayerTrail>(kTrailsFolder))
        if (auto trail = engine::Assets::Load<PlayerTrail>(path)) out.emplace_back(LastPart(path), std::move(trail));
    return out;
}

const CosmeticNames& CosmeticNames::Installed() {
    // Built on the first call and shared from then on; it holds no state of its own.
    static const InstalledNames names;
    return names;
}

} // namespace game
