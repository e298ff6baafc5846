#pragma once
// The names a ghost record may carry, and how a name finds its asset again.
// A skin or costume sprite is named `<a>_<b>_<n>` (two words of letters and
// digits, a frame number) and lives in the sprite sheet "Sprites/<a>_<b>";
// a trail is a PlayerTrail asset in "Customization/Trails", named by its last
// path part, and "None" stands for no trail.
//
// The installed registries: skins are the "Sprites/frog_<b>" sheets, costumes
// the "Sprites/costume_<b>" sheets, each holding the named sprite. A name from
// another player is only ever checked against them, never used as a path of
// its own.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
struct Sprite;
}

namespace game {

struct PlayerTrail;

class CosmeticNames {
public:
    static constexpr const char* kTrailsFolder = "Customization/Trails";
    static constexpr const char* kNoTrail = "None";

    virtual ~CosmeticNames() = default;
    virtual bool IsSkinSprite(std::string_view name) const = 0;
    virtual bool IsCostumeSprite(std::string_view name) const = 0;
    /// A trail's asset name, or "None".
    virtual bool IsTrail(std::string_view name) const = 0;

    /// "Sprites/<a>_<b>" for a name of the form `<a>_<b>_<n>`; nothing for any other.
    static std::optional<std::string> SheetOf(std::string_view spriteName);
    /// Whether a name has the form of a trail's asset name (letters, digits
    /// and underscores), which "None" has too; known or not.
    static bool IsTrailName(std::string_view trailName);
    /// The sprite of that name in its sheet; null when the name is of another
    /// form or the sheet or the sprite does not exist (sheets are cached).
    static std::shared_ptr<const engine::Sprite> FindSprite(std::string_view spriteName);
    /// Every trail asset in the trails folder, with its asset name.
    static std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> LoadTrails();

    /// The game's own registries, read from the assets.
    static const CosmeticNames& Installed();
};

} // namespace game
