/*
 * Reads the boards' JSON into definitions, stopping at the first fault with a std::runtime_error
 * that starts with the source's name. Load only fetches the text; Parse does the checking, so text
 * from elsewhere meets the same rules. Each field's type is tested before its value is taken,
 * which keeps the JSON library's own exceptions from reaching the caller. Keys it does not know
 * are ignored.
 */
#include "server/leaderboards/LeaderboardConfig.hpp"

#include "server/util/TextRules.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

namespace server {
namespace {

// The match is exact, capitals included. A name's place in the array is the number
// std::chrono::weekday takes, with Sunday as 0, so "Tuesday" gives weekday{2}; the order must
// stay.
std::chrono::weekday ParseWeekday(const std::string& name, const std::string& where) {
    static const std::array<const char*, 7> Names = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    for (unsigned i = 0; i < Names.size(); ++i) {
        if (name == Names[i]) {
            return std::chrono::weekday{i};
        }
    }
    throw std::runtime_error(where + ": unknown weekday \"" + name + "\" (Sunday to Saturday).");
}

std::chrono::minutes ParseTimeOfDay(const std::string& text, const std::string& where) {
    auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
    // The length is tested first, so the digit checks never index past the end. "09:30" passes and
    // gives 9 hours and 30 minutes, 570 minutes in all; "9:30" fails on length and "24:00" on the
    // hour.
    bool shaped = text.size() == 5 && text[2] == ':' && digit(0) && digit(1) && digit(3) && digit(4);
    int h = shaped ? (text[0] - '0') * 10 + (text[1] - '0') : -1;
    int m = shaped ? (text[3] - '0') * 10 + (text[4] - '0') : -1;
    if (!shaped || h > 23 || m > 59) {
        throw std::runtime_error(where + ": timeUtc must be \"HH:MM\", not \"" + text + "\".");
    }
    return std::chrono::hours{h} + std::chrono::minutes{m};
}

} // namespace

LeaderboardConfig LeaderboardConfig::Load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("Cannot read the leaderboard configuration " + file.string() + ".");
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), file.string());
}

LeaderboardConfig LeaderboardConfig::Parse(std::string_view json, const std::string& sourceName) {
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(sourceName + ": not valid JSON: " + e.what());
    }
    if (!doc.is_object() || !doc.contains("leaderboards") || !doc["leaderboards"].is_array()) {
        throw std::runtime_error(sourceName + ": expected an object with a \"leaderboards\" array.");
    }
    LeaderboardConfig config;
    // Without the key, maxScore_ keeps DefaultMaxScore. A value of 0 is refused along with
    // negative ones.
    if (doc.contains("maxScore")) {
        const nlohmann::json& max = doc["maxScore"];
        if (!max.is_number() || !std::isfinite(max.get<double>()) || max.get<double>() <= 0) {
            throw std::runtime_error(sourceName + ": \"maxScore\" must be a positive number.");
        }
        config.maxScore_ = max.get<double>();
    }
    std::set<std::string> seen;
    for (const nlohmann::json& board : doc["leaderboards"]) {
        if (!board.is_object() || !board.contains("id") || !board["id"].is_string()) {
            throw std::runtime_error(sourceName + ": every board needs a text \"id\".");
        }
        std::string id = board["id"].get<std::string>();
        // Prefix for this board's later faults, made before the id is checked so that a bad id is
        // shown too.
        std::string where = fmt::format("{0}: board {1}", sourceName, id);
        if (!TextRules::IsIdentifier(id, 64)) {
            throw std::runtime_error(where + ": an id is 1 to 64 letters, digits, '_' or '-'.");
        }
        // Find returns the first match, so a second board with the same id could never be reached.
        if (!seen.insert(id).second) {
            throw std::runtime_error(where + ": defined twice.");
        }
        if (!board.contains("reset") || !board["reset"].is_object() || !board["reset"].contains("every") ||
            !board["reset"]["every"].is_string()) {
            throw std::runtime_error(where + ": needs \"reset\": {\"every\": \"week\" or \"never\", ...}.");
        }
        const nlohmann::json& reset = board["reset"];
        std::string every = reset["every"].get<std::string>();
        // Starts out as a board that never resets, so "never" needs no branch below and only
        // "week" replaces the schedule.
        LeaderboardDefinition def{id, ResetSchedule::Never()};
        if (every == "week") {
            if (!reset.contains("weekday") || !reset["weekday"].is_string() || !reset.contains("timeUtc") ||
                !reset["timeUtc"].is_string()) {
                throw std::runtime_error(where + ": a weekly reset names \"weekday\" and \"timeUtc\".");
            }
            def.reset = ResetSchedule::Weekly(ParseWeekday(reset["weekday"].get<std::string>(), where),
                                              ParseTimeOfDay(reset["timeUtc"].get<std::string>(), where));
        } else if (every != "never") {
            throw std::runtime_error(where + ": reset \"every\" is \"week\" or \"never\", not \"" + every + "\".");
        }
        config.boards_.push_back(std::move(def));
    }
    // An empty "leaderboards" array is accepted and gives a configuration without boards.
    return config;
}

// Compares ids exactly, in file order, and returns null when none matches. The pointer leads into
// boards_, so it is good only while that vector lives.
const LeaderboardDefinition* LeaderboardConfig::Find(std::string_view id) const {
    for (const LeaderboardDefinition& def : boards_) {
        if (def.id == id) {
            return &def;
        }
    }
    return nullptr;
}

} // namespace server
