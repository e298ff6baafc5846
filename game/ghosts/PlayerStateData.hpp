#pragma once
// One sample of the local replay files, and the two files' forms.
//
// Text log: one line per sample,
//   "{time}: {x}, {y}, {z}, {skin}, {skin flip}, {costume}, {costume flip}, {trail}\n"
// numbers with a point as the decimal separator whatever the device's
// language, flips as True or False, the trail's asset name or "None".
// JSON log: `PlayerStateData`, indented, its `states` in sample order.
//
// The files are read as outside input: a text line of the wrong shape, with a
// number or flip that does not read or a number that is not finite, is
// skipped; a JSON state of the wrong shape is skipped. Each skip is logged
// (by its line or index, never its text).

#include "engine/core/Vector.hpp"
#include "engine/util/Json.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace game {

struct PlayerState {
    float timestamp = 0.0f;
    engine::Vec3 position;
    std::string playerSpriteName;
    bool playerFlipX = false;
    std::string costumeSpriteName;
    bool costumeFlipX = false;
    std::string playerTrailName;
};

struct PlayerStateData {
    std::vector<PlayerState> states;
};

DAYLILY_JSON_RECORD(PlayerState, timestamp, position, playerSpriteName, playerFlipX, costumeSpriteName, costumeFlipX,
                    playerTrailName)
DAYLILY_JSON_RECORD(PlayerStateData, states)

class PlayerStateFiles {
public:
    static constexpr const char* kTextLogName = "PlayerPositionLog.txt";
    static constexpr const char* kJsonLogName = "PlayerPositionLog.json";

    /// The text log's line of one sample, with its line feed.
    static std::string ToTextLine(const PlayerState& state);
    /// One line of the text log (without its line break); nothing when it is
    /// of the wrong shape or a value does not read.
    static std::optional<PlayerState> ParseTextLine(std::string_view line);
    /// Every readable line of a text log, in order; blank lines are passed
    /// over, other unreadable lines are logged by their number and skipped.
    static std::vector<PlayerState> ReadTextLog(std::string_view text);

    /// The JSON log's text of the samples.
    static std::string ToJson(const PlayerStateData& data);
    /// The states of a JSON log that read, in order: a text that is no JSON
    /// object with a `states` list gives none; a state of the wrong shape
    /// (a field missing or of another type, a number that is not a finite
    /// float) is logged by its index and skipped.
    static PlayerStateData ReadJsonLog(std::string_view text);
};

} // namespace game
