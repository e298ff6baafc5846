/*
 * Picks ghosts in two passes: pointers to the board's entries are sorted by distance from the
 * target score and cut to the limit, then the survivors become picks with display names. SplitName
 * supplies the base name that decides whether two picks clash.
 */
#include "game/ghosts/GhostSelection.hpp"

#include <algorithm>
#include <cmath>
#include <map>

namespace game {

namespace {

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string Trim(std::string_view text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsSpace(text[begin])) ++begin;
    while (end > begin && IsSpace(text[end - 1])) --end;
    return std::string(text.substr(begin, end - begin));
}

} // namespace

// Only the last number sign counts, and only with nothing but digits after it: "Frog #12" splits
// into "Frog" and "#12", while "Frog#" and "Frog#1a" stay whole.
GhostSelection::NameParts GhostSelection::SplitName(std::string_view name) {
    const size_t hash = name.rfind('#');
    if (hash != std::string_view::npos && hash + 1 < name.size()) {
        const std::string_view digits = name.substr(hash + 1);
        if (std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
            return {Trim(name.substr(0, hash)), std::string(name.substr(hash))};
    }
    return {Trim(name), ""};
}

std::vector<GhostPick> GhostSelection::Choose(const std::vector<services::LeaderboardEntry>& entries, int targetScore,
                                              int rangeLimit, std::string_view ownPlayerId) {
    std::vector<const services::LeaderboardEntry*> nearest;
    for (const auto& entry : entries) nearest.push_back(&entry);
    const double target = static_cast<double>(targetScore);
    // A score that is not a number would break the order for every entry: it goes last.
    auto distance = [target](const services::LeaderboardEntry* e) {
        const double d = std::abs(e->Score - target);
        return std::isnan(d) ? HUGE_VAL : d;
    };
    std::stable_sort(nearest.begin(), nearest.end(),
                     [&distance](const auto* a, const auto* b) { return distance(a) < distance(b); });
    // A negative limit would turn into a huge size_t below and let every entry through.
    if (rangeLimit < 0) rangeLimit = 0;
    if (nearest.size() > static_cast<size_t>(rangeLimit)) nearest.resize(static_cast<size_t>(rangeLimit));

    std::vector<GhostPick> picks;
    std::map<std::string, int> seen;
    for (const auto* entry : nearest) {
        // The cut has already been made, so a limit of 3 with the player's own entry among the
        // three gives two picks.
        if (entry->PlayerId == ownPlayerId) continue; // the place is not refilled
        const NameParts parts = SplitName(entry->PlayerName.value_or(AnonymousName));
        // "Frog#1" then "Frog#2" are shown as "Frog" and "Frog#2". A repeat that has no suffix
        // still shows the bare base name.
        const bool repeated = seen[parts.base]++ > 0;
        picks.push_back({entry->PlayerId, repeated ? parts.base + parts.suffix : parts.base});
    }
    return picks;
}

} // namespace game
