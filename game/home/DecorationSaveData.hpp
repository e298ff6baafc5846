#pragma once
// The saved layout of the home room: one entry per placed decoration, its
// anchor cell, the template it was made from and how it is flipped. Written
// pretty-printed with the fields in a fixed order; read back from any layout
// of white space.

#include <optional>
#include <string>
#include <vector>

namespace game {

struct DecorationData {
    int gridX = 0;
    int gridY = 0;
    std::string prefabName;
    bool flipX = false;
    int activeChildIndex = 0;

    bool operator==(const DecorationData&) const = default;
};

struct DecorationSaveData {
    std::vector<DecorationData> decorations;

    bool operator==(const DecorationSaveData&) const = default;

    /// Indented JSON: {"decorations": [{"gridX", "gridY", "prefabName", "flipX", "activeChildIndex"}...]}.
    std::string ToJson() const;
    /// The record in `text`; none when it is not such a record (a field of the
    /// wrong type, a list that is not a list). A missing field keeps its default.
    static std::optional<DecorationSaveData> FromJson(const std::string& text);
};

} // namespace game
