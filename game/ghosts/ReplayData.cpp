/*
 * Writes ghost records as JSON and reads foreign ones back through a chain of checks that ends at
 * the first failure with a reason. The order matters: size is tested before parsing, and equal
 * list lengths before the sample count, which looks at one list alone. Names are judged by form
 * when reading; whether this game has them is a separate question, answered by NamesUnknownTo.
 */
#include "game/ghosts/ReplayData.hpp"

#include "game/cosmetics/CosmeticNames.hpp"

#include <cctype>
#include <cmath>
#include <set>

namespace game {

// Seven empty lists agree, so a record without samples passes this test.
bool ReplayData::ListsAgree() const {
    const std::size_t n = positions.size();
    return timeStamps.size() == n && playerSpriteNames.size() == n && playerFlipStates.size() == n &&
           costumeSpriteNames.size() == n && costumeFlipStates.size() == n && playerTrailNames.size() == n;
}

std::string ReplayData::ToJson() const { return engine::ToJson(*this); }

// The length test comes first and keeps the indexing in bounds. Month 13 fails, but day 31 passes
// in any month and the year may be any four digits.
bool ReplayData::IsMapDate(std::string_view date) {
    if (date.size() != 10 || date[2] != '/' || date[5] != '/') return false;
    // The cast matters because isdigit is undefined for negative values, which a plain char
    // outside ASCII can have.
    for (std::size_t i : {0u, 1u, 3u, 4u, 6u, 7u, 8u, 9u})
        if (!std::isdigit(static_cast<unsigned char>(date[i]))) return false;
    const int month = (date[0] - '0') * 10 + (date[1] - '0');
    const int day = (date[3] - '0') * 10 + (date[4] - '0');
    return month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

namespace {

/// Checks every distinct name of one list once; the first refused one is the answer.
template <typename Check>
bool NamesPass(const std::vector<std::string>& list, const char* field, Check check, std::string& why) {
    std::set<std::string_view> seen;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string& name = list[i];
        // A repeated name has already passed, as a failing one ends the function. Long runs repeat
        // few names, so this saves most of the checks.
        if (!seen.insert(name).second) continue;
        if (name.size() > ReplayData::kMaxNameLength || !check(name)) {
            why = std::string(field) + "[" + std::to_string(i) + "] is not a cosmetic's name";
            return false;
        }
    }
    return true;
}

// A NaN coordinate is refused too, because its comparison is false.
bool WithinReach(const engine::Vec3& p) {
    constexpr float kMax = ReplayData::kMaxCoordinate;
    return std::fabs(p.x) <= kMax && std::fabs(p.y) <= kMax && std::fabs(p.z) <= kMax;
}

} // namespace

std::optional<ReplayData> ReplayData::ReadUntrusted(std::string_view text, std::string& why) {
    if (text.size() > kMaxJsonBytes) {
        why = "the record is over the size limit of " + std::to_string(kMaxJsonBytes) + " bytes";
        return std::nullopt;
    }
    ReplayData record;
    try {
        // Non-finite and out-of-range numbers are refused by the reader itself.
        record = engine::FromJson<ReplayData>(text);
    } catch (const engine::JsonError& e) {
        // Where, never what: the parser's own message quotes the text.
        why = e.Path().empty() ? "it is not a JSON record" : e.Path() + " has the wrong type or range";
        return std::nullopt;
    }
    // Count() measures positions alone, so this test is what makes the sample limit below hold for
    // the other six lists.
    if (!record.ListsAgree()) {
        why = "its lists are not all of one length";
        return std::nullopt;
    }
    if (record.Count() > kMaxSamples) {
        why = "it has more than " + std::to_string(kMaxSamples) + " samples";
        return std::nullopt;
    }
    for (std::size_t i = 0; i < record.positions.size(); ++i)
        if (!WithinReach(record.positions[i])) {
            why = "positions[" + std::to_string(i) + "] lies beyond the reach of any run";
            return std::nullopt;
        }
    if (!record.mapDate.empty() && !IsMapDate(record.mapDate)) {
        why = "its map date is not of the form MM/dd/yyyy";
        return std::nullopt;
    }
    auto sprite = [](const std::string& n) { return n.empty() || CosmeticNames::SheetOf(n).has_value(); };
    // Evaluation stops at the first list that fails, so why keeps that list's reason.
    if (!NamesPass(record.playerSpriteNames, "playerSpriteNames", sprite, why) ||
        !NamesPass(record.costumeSpriteNames, "costumeSpriteNames", sprite, why) ||
        !NamesPass(record.playerTrailNames, "playerTrailNames", CosmeticNames::IsTrailName, why))
        return std::nullopt;
    return record;
}

std::vector<std::string> ReplayData::NamesUnknownTo(const CosmeticNames& names) const {
    std::vector<std::string> unknown;
    std::set<std::string_view> listed;
    // One set per list avoids repeated lookups, while the shared set keeps a name from being
    // returned twice. They can't be merged: a name known as a skin must still be tested when it
    // turns up among the costumes.
    auto collect = [&](const std::vector<std::string>& list, auto known) {
        std::set<std::string_view> checked;
        for (const std::string& name : list)
            if (!name.empty() && checked.insert(name).second && !known(name) && listed.insert(name).second)
                unknown.push_back(name);
    };
    collect(playerSpriteNames, [&](std::string_view n) { return names.IsSkinSprite(n); });
    collect(costumeSpriteNames, [&](std::string_view n) { return names.IsCostumeSprite(n); });
    collect(playerTrailNames, [&](std::string_view n) { return names.IsTrail(n); });
    return unknown;
}

} // namespace game
