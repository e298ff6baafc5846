#pragma once
// The fixed tables of the game's cosmetics (32 skins, 12 costumes, 9 trails)
// and of its decorations: each item's number, display name and economy item
// id. The economy id of an item is KIND_n_NAME, NAME being the display name
// in capitals with every run of other characters turned into one underscore
// ("Orange-Blue Frog" -> "SKIN_17_ORANGE_BLUE_FROG"); a decoration's NAME is
// one word ("DECORATIVE_13_POTTEDPLANT"). The economy
// configuration (content/backend/economy.json) defines the same ids, so the
// store, grants and unlocks all name one item the same way.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace game {

enum class CosmeticKind { Skin, Costume, Trail, Decoration };

class CosmeticsCatalog {
public:
    static constexpr int SkinCount = 32;
    static constexpr int CostumeCount = 12;
    static constexpr int TrailCount = 9;
    /// The decoration gifted once to every device.
    static constexpr int PottedPlantId = 13;

    /// Display names in table order: element i is item i + 1.
    static std::span<const std::string_view> Names(CosmeticKind kind);
    /// How many items the kind's table holds (ids 1 to that count).
    static int Count(CosmeticKind kind) { return static_cast<int>(Names(kind).size()); }
    /// The display name of item `id`; none outside the table.
    static std::optional<std::string_view> Name(CosmeticKind kind, int id);
    /// "SKIN", "COSTUME", "TRAIL" or "DECORATIVE".
    static std::string_view KindWord(CosmeticKind kind);
    /// The economy item id of item `id` ("SKIN_3_RED_FROG"); none outside the table.
    static std::optional<std::string> EconomyId(CosmeticKind kind, int id);
};

} // namespace game
