/*
 * Converts the list of placed decorations to JSON text and back. Both directions use the same five
 * field names, so a name changed in ToJson must change in FromJson too, or that field would
 * quietly come back as its default. Reading is all or nothing: one malformed entry rejects the
 * whole text and the entries read before it are dropped.
 */
#include "game/home/DecorationSaveData.hpp"

#include <nlohmann/json.hpp>

#include <limits>

namespace game {

namespace {

/// An integer field that fits an int; false when present with another type.
bool ReadInt(const nlohmann::json& entry, const char* name, int& out) {
    auto it = entry.find(name);
    // Absence counts as success and leaves `out` untouched, which is how the struct's default
    // survives.
    if (it == entry.end()) return true;
    if (!it->is_number_integer()) return false;
    // Read wide first, so the range is checked before narrowing: 3000000000 is refused here
    // instead of wrapping.
    const auto value = it->get<int64_t>();
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace

std::string DecorationSaveData::ToJson() const {
    // The ordered kind keeps insertion order; plain nlohmann::json would sort the keys by name.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const DecorationData& d : decorations) {
        list.push_back({{"gridX", d.gridX},
                        {"gridY", d.gridY},
                        {"prefabName", d.prefabName},
                        {"flipX", d.flipX},
                        {"activeChildIndex", d.activeChildIndex}});
    }
    return nlohmann::ordered_json{{"decorations", std::move(list)}}.dump(4);
}

std::optional<DecorationSaveData> DecorationSaveData::FromJson(const std::string& text) {
    // With exceptions off, broken or empty text gives a discarded value, which the object test
    // below turns into none.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    DecorationSaveData out;
    auto list = doc.find("decorations");
    // An object without the list is a valid, empty layout.
    if (list == doc.end()) return out;
    if (!list->is_array()) return std::nullopt;
    for (const nlohmann::json& entry : *list) {
        if (!entry.is_object()) return std::nullopt;
        DecorationData d;
        if (!ReadInt(entry, "gridX", d.gridX) || !ReadInt(entry, "gridY", d.gridY) ||
            !ReadInt(entry, "activeChildIndex", d.activeChildIndex)) {
            return std::nullopt;
        }
        if (auto name = entry.find("prefabName"); name != entry.end()) {
            if (!name->is_string()) return std::nullopt;
            d.prefabName = name->get<std::string>();
        }
        if (auto flip = entry.find("flipX"); flip != entry.end()) {
            if (!flip->is_boolean()) return std::nullopt;
            d.flipX = flip->get<bool>();
        }
        out.decorations.push_back(std::move(d));
    }
    return out;
}

} // namespace game
