/*
 * Holds the cosmetics tables and answers questions about them by kind and number. Names picks the
 * table, Name adds the range check on top of it, and EconomyId builds on Name, so they agree on
 * which ids exist. The tables are compile-time constants, so the spans and views handed out stay
 * valid for the whole program.
 */
#include "game/cosmetics/CosmeticsCatalog.hpp"

#include <array>
#include <cctype>

namespace game {

namespace {

// Position is identity: the element at index i is item i + 1, and that number is part of the
// economy id. Inserting or reordering rows would renumber the items after them, and renaming one
// changes its economy id. Too many rows fail to compile, but too few leave empty names at the end
// without an error, so the row count must be kept equal to SkinCount.
constexpr std::array<std::string_view, CosmeticsCatalog::SkinCount> kSkins = {
    "Green Frog",          "Blue Frog",         "Red Frog",          "Desaturated Green Frog",
    "Desaturated Purple Frog", "Candy Apple Frog", "Silver Frog",     "Gold Frog",
    "Chocolate Frog",      "Toxic Blue Frog",   "Toxic Orange Frog", "Toxic Pink Frog",
    "Toy Frog",            "Pomelo Cat",        "Tassel Cat",        "Green-Purple Frog",
    "Orange-Blue Frog",    "Orange Frog",       "Purple Frog",       "Red-Blue Frog",
    "Blueberry Pudding Frog", "Toxic Green Frog", "Gummy Cola Frog", "Gummy Grape Frog",
    "Gummy Lemon-Lime Frog", "Gummy Sour Frog", "Negative Frog",     "Blue Toy Frog",
    "Red Toy Frog",        "Two Tone Frog",     "Robot Frog",        "Cool Frog",
};

// "None" is an ordinary row here, so wearing no costume is item 1 and "Cowboy" is item 2.
constexpr std::array<std::string_view, CosmeticsCatalog::CostumeCount> kCostumes = {
    "None",   "Cowboy", "Clown",  "Astronaut",       "Knight",   "Pumpkin",
    "Bunny",  "Scuba",  "Wizard", "Football Helmet", "Blue Cap", "Top Hat",
};

constexpr std::array<std::string_view, CosmeticsCatalog::TrailCount> kTrails = {
    "None", "No Particles", "Particles", "Red Beam", "Gold", "Red Flame", "Green Flame", "Blue Flame", "Bubbles",
};

// The home room's decorations, in the decoration bar's order. Their economy
// names are single words ("DECORATIVE_13_POTTEDPLANT"), so each row names it.
struct DecorationRow {
    std::string_view name;
    std::string_view economyName;
};
// The explicit size also sets the number of decorations, because the name table below takes its
// length from it.
constexpr std::array<DecorationRow, 18> kDecorationRows = {{
    {"Rug", "RUG"},           {"Lamp", "LAMP"},          {"Bookshelf", "BOOKSHELF"},
    {"Armchair", "ARMCHAIR"}, {"Table", "TABLE"},        {"Painting", "PAINTING"},
    {"Clock", "CLOCK"},       {"Fishbowl", "FISHBOWL"},  {"Radio", "RADIO"},
    {"Cactus", "CACTUS"},     {"Bed", "BED"},            {"Aquarium", "AQUARIUM"},
    {"Potted Plant", "POTTEDPLANT"}, {"Trophy Shelf", "TROPHYSHELF"}, {"Sofa", "SOFA"},
    {"Globe", "GLOBE"},       {"Beanbag", "BEANBAG"},    {"Guitar", "GUITAR"},
}};

// Copies the display names into an array of their own, since Names returns a span of adjacent
// string views and cannot give one over the two-field rows.
constexpr std::array<std::string_view, kDecorationRows.size()> DecorationNames() {
    std::array<std::string_view, kDecorationRows.size()> names{};
    for (size_t i = 0; i < names.size(); ++i) names[i] = kDecorationRows[i].name;
    return names;
}
constexpr std::array<std::string_view, kDecorationRows.size()> kDecorations = DecorationNames();

// Stops the build if a reordering moves the gifted plant: id 13 must stay at index 12.
static_assert(kDecorationRows[CosmeticsCatalog::PottedPlantId - 1].economyName == "POTTEDPLANT");

// A separator only sets a flag; the underscore is written when the next letter or digit arrives.
// Runs of separators therefore give one underscore, and leading or trailing ones give none: "Gummy
// Lemon-Lime Frog" becomes "GUMMY_LEMON_LIME_FROG".
std::string EconomyName(std::string_view name) {
    std::string out;
    bool gap = false;
    for (char c : name) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            if (gap && !out.empty()) out.push_back('_');
            gap = false;
            out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
        } else {
            gap = true;
        }
    }
    return out;
}

} // namespace

std::span<const std::string_view> CosmeticsCatalog::Names(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Skin: return kSkins;
    case CosmeticKind::Costume: return kCostumes;
    case CosmeticKind::Trail: return kTrails;
    case CosmeticKind::Decoration: return kDecorations;
    }
    // Reached only for a value outside the enum; the empty span then makes Name refuse every id.
    return {};
}

std::optional<std::string_view> CosmeticsCatalog::Name(CosmeticKind kind, int id) {
    std::span<const std::string_view> names = Names(kind);
    // Ids start at 1, so 0 and negative numbers are refused here, before the cast to an unsigned
    // index.
    if (id < 1 || id > static_cast<int>(names.size())) return std::nullopt;
    return names[static_cast<size_t>(id - 1)];
}

std::string_view CosmeticsCatalog::KindWord(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Skin: return "SKIN";
    case CosmeticKind::Costume: return "COSTUME";
    case CosmeticKind::Trail: return "TRAIL";
    case CosmeticKind::Decoration: return "DECORATIVE";
    }
    return "";
}

std::optional<std::string> CosmeticsCatalog::EconomyId(CosmeticKind kind, int id) {
    std::optional<std::string_view> name = Name(kind, id);
    if (!name) return std::nullopt;
    std::string out(KindWord(kind));
    out += "_" + std::to_string(id) + "_";
    // The id was already checked by Name, whose decoration table has as many entries as these
    // rows, so the index is in range. Decoration 13 gives "DECORATIVE_13_POTTEDPLANT"; the general
    // conversion would have put an underscore between the two words.
    if (kind == CosmeticKind::Decoration) out += kDecorationRows[static_cast<size_t>(id - 1)].economyName;
    else out += EconomyName(*name);
    return out;
}

} // namespace game
