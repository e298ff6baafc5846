#pragma once
// The ghost record: one run's samples as seven parallel lists, one entry per
// sample, stored and exchanged only as compact JSON whose keys stand in the
// order of the fields below. `mapDate` comes after them: the day tracker's
// "MM/dd/yyyy" date of the map the run was played on, so a ghost is never
// raced on another day's map; a record without it (written before the date
// was kept) reads as "" and is raced on any map.
//
// Records from other players are untrusted: ReadUntrusted refuses, before
// anything is used, a text over kMaxJsonBytes (before parsing it), lists of
// unequal length, more than kMaxSamples samples, numbers that are no finite
// float, positions no run can reach (beyond kMaxCoordinate on an axis), a map
// date of another form, and sprite or trail names that are not of the form
// of a cosmetic's name (CosmeticNames). A name of that form that this game
// does not have (a cosmetic newer than the game) is no fault of the record:
// playback shows its fallback, and NamesUnknownTo lists such names.

#include "engine/core/Vector.hpp"
#include "engine/util/Json.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class CosmeticNames;

struct ReplayData {
    /// The most samples one record holds: the recorder stops adding (keeping
    /// the start of the run) so a record of names at their longest still stays
    /// under kMaxJsonBytes, which is below the cloud store's value limit.
    static constexpr std::size_t kMaxSamples = 6000;
    /// The longest record text read; anything longer is refused unparsed.
    static constexpr std::size_t kMaxJsonBytes = 2'000'000;
    /// The longest sprite or trail name a record may carry.
    static constexpr std::size_t kMaxNameLength = 48;
    /// The farthest a recorded position may lie from the origin on any axis.
    /// A body moves at most 2 units a physics step, and a record holds at most
    /// kMaxSamples samples, 16 frames apart: a whole run stays within about
    /// 200 000 units of its start near the origin. The bound is five times
    /// that, and small enough that the difference of two positions, and every
    /// point between them, stays a finite float.
    static constexpr float kMaxCoordinate = 1.0e6f;

    std::vector<float> timeStamps;
    std::vector<engine::Vec3> positions;
    std::vector<std::string> playerSpriteNames;
    std::vector<bool> playerFlipStates;
    std::vector<std::string> costumeSpriteNames;
    std::vector<bool> costumeFlipStates;
    std::vector<std::string> playerTrailNames;
    std::string mapDate;

    /// Samples in the record (the length of `positions`).
    std::size_t Count() const { return positions.size(); }
    /// Whether all seven lists have one length.
    bool ListsAgree() const;

    /// The compact JSON text.
    std::string ToJson() const;
    /// Another player's record, checked as described above; nothing, with the
    /// reason in `why` (never any of the text itself), when it is refused.
    static std::optional<ReplayData> ReadUntrusted(std::string_view text, std::string& why);
    /// The sprite and trail names of the record that `names` does not know,
    /// each once, skins first, then costumes, then trails. An empty sprite
    /// name (a renderer that showed nothing) is not one of them.
    std::vector<std::string> NamesUnknownTo(const CosmeticNames& names) const;
    /// Whether `date` has the day tracker's form "MM/dd/yyyy".
    static bool IsMapDate(std::string_view date);
};

DAYLILY_JSON_RECORD(ReplayData, timeStamps, positions, playerSpriteNames, playerFlipStates, costumeSpriteNames,
                    costumeFlipStates, playerTrailNames, mapDate)

} // namespace game
