#include "game/profile/OwnedItems.hpp"

#include <charconv>
#include <optional>
#include <string_view>

namespace game {

namespace {

/// The number n of the first "KIND_n_" in the id, when there is one.
std::optional<int> NumberAfter(std::string_view id, std::string_view kind) {
    for (size_t at = id.find(kind); at != std::string_view::npos; at = id.find(kind, at + 1)) {
        size_t digits = at + kind.size();
        size_t end = digits;
        while (end < id.size() && id[end] >= '0' && id[end] <= '9') ++end;
        if (end == digits || end >= id.size() || id[end] != '_') continue;
        int n = 0;
        auto [ptr, ec] = std::from_chars(id.data() + digits, id.data() + end, n);
        // A number too large for any table names no item.
        if (ec != std::errc() || ptr != id.data() + end) return std::nullopt;
        return n;
    }
    return std::nullopt;
}

} // namespace

OwnedItems OwnedItems::FromItemIds(const std::vector<std::string>& itemIds) {
    OwnedItems owned;
    owned.skins.push_back(1);
    owned.costumes.push_back(1);
    owned.trails.push_back(1);
    for (const std::string& id : itemIds) {
        if (auto n = NumberAfter(id, "SKIN_")) owned.skins.push_back(*n);
        else if (auto c = NumberAfter(id, "COSTUME_")) owned.costumes.push_back(*c);
        else if (auto t = NumberAfter(id, "TRAIL_")) owned.trails.push_back(*t);
        else if (auto d = NumberAfter(id, "DECORATIVE_")) ++owned.decorations[*d];
    }
    return owned;
}

} // namespace game
