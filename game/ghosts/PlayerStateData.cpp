/*
 * Turns samples into text and back, in two forms. On the text side ToTextLine joins the fields,
 * and ReadTextLog cuts a log into lines and hands each one that is not blank to ParseTextLine,
 * which takes it apart with the small helpers at the top. On the JSON side ReadJsonLog checks the
 * shape of each state before converting it. Both readers drop a bad sample and go on with the next
 * one, and no call leaves anything behind for a later call.
 */
#include "game/ghosts/PlayerStateData.hpp"

#include "engine/core/Log.hpp"

#include <array>
#include <charconv>
#include <cmath>

namespace game {

namespace {

std::string FloatText(float value) {
    // to_chars writes the shortest text that reads back as the same float,
    // and never in the device's regional format.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    if (ec != std::errc()) return "0";
    return std::string(buffer.data(), end);
}

// The result is a view into the caller's characters, not a copy, so it lasts only as long as that
// text does.
std::string_view Trim(std::string_view s) {
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; };
    while (!s.empty() && isSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && isSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Empty parts are kept: "a,,b" gives three parts and an empty text gives one empty part.
// ParseTextLine relies on this, because a sample without a costume has an empty name that must
// still hold its place.
std::vector<std::string_view> Split(std::string_view s, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = s.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(s.substr(start));
            return parts;
        }
        parts.push_back(s.substr(start, at - start));
        start = at + 1;
    }
}

std::optional<float> ReadFloat(std::string_view s) {
    // from_chars accepts a leading minus but no plus, so the plus is taken off first.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    float value = 0.0f;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The whole text must be used up, so "1.5x" fails although 1.5 was read from it. The isfinite
    // test is needed because from_chars also accepts words such as "inf" and "nan".
    if (ec != std::errc() || end != s.data() + s.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

std::optional<bool> ReadFlip(std::string_view s) {
    // Only the first argument is lowered, so the second must be given in lower case.
    auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
        if (a.size() != b.size()) return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
            if (c != b[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase(s, "true")) return true;
    if (equalsIgnoringCase(s, "false")) return false;
    return std::nullopt;
}

} // namespace

// The names are written as they stand, without quoting, so a line reads back only while its names
// hold no comma, colon or line break.
std::string PlayerStateFiles::ToTextLine(const PlayerState& s) {
    return FloatText(s.timestamp) + ": " + FloatText(s.position.x) + ", " + FloatText(s.position.y) + ", " +
           FloatText(s.position.z) + ", " + s.playerSpriteName + ", " + (s.playerFlipX ? "True" : "False") + ", " +
           s.costumeSpriteName + ", " + (s.costumeFlipX ? "True" : "False") + ", " + s.playerTrailName + "\n";
}

// The line "1.5: 2, 3, 0, Frog, True, Hat, False, None" splits at the colon into the time and the
// rest, and the rest splits at its commas into eight parts: 0 to 2 are the position, 3 and 4 the
// skin and its flip, 5 and 6 the costume and its flip, 7 the trail. The spaces after the
// separators stay in the parts, which is why each part is trimmed.
std::optional<PlayerState> PlayerStateFiles::ParseTextLine(std::string_view line) {
    const std::vector<std::string_view> halves = Split(line, ':');
    if (halves.size() != 2) return std::nullopt;
    const std::vector<std::string_view> parts = Split(halves[1], ',');
    if (parts.size() != 8) return std::nullopt;
    PlayerState state;
    const std::optional<float> time = ReadFloat(Trim(halves[0]));
    const std::optional<float> x = ReadFloat(Trim(parts[0]));
    const std::optional<float> y = ReadFloat(Trim(parts[1]));
    const std::optional<float> z = ReadFloat(Trim(parts[2]));
    const std::optional<bool> skinFlip = ReadFlip(Trim(parts[4]));
    const std::optional<bool> costumeFlip = ReadFlip(Trim(parts[6]));
    if (!time || !x || !y || !z || !skinFlip || !costumeFlip) return std::nullopt;
    state.timestamp = *time;
    state.position = engine::Vec3{*x, *y, *z};
    state.playerSpriteName = std::string(Trim(parts[3]));
    state.playerFlipX = *skinFlip;
    state.costumeSpriteName = std::string(Trim(parts[5]));
    state.costumeFlipX = *costumeFlip;
    state.playerTrailName = std::string(Trim(parts[7]));
    return state;
}

std::vector<PlayerState> PlayerStateFiles::ReadTextLog(std::string_view text) {
    std::vector<PlayerState> states;
    int lineNumber = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // CR LF, CR or LF ends a line.
        const std::size_t found = text.find_first_of("\r\n", start);
        const std::size_t end = found == std::string_view::npos ? text.size() : found;
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Steps over the second half of a CR LF pair. Otherwise the LF would count as a blank line
        // of its own and the line numbers in the warnings would run ahead.
        if (found != std::string_view::npos && text[found] == '\r' && start < text.size() && text[start] == '\n')
            ++start;
        // Counted before the blank check, so the logged number is the line's place in the file,
        // starting at 1.
        ++lineNumber;
        if (Trim(line).empty()) continue;
        if (std::optional<PlayerState> state = ParseTextLine(line)) {
            states.push_back(std::move(*state));
        } else {
            engine::Log::Warning("Replay file line {0} is not a sample; it is skipped.", lineNumber);
        }
    }
    return states;
}

std::string PlayerStateFiles::ToJson(const PlayerStateData& data) { return engine::ToJson(data, true); }

PlayerStateData PlayerStateFiles::ReadJsonLog(std::string_view text) {
    PlayerStateData data;
    engine::JsonValue document;
    try {
        document = engine::ParseJson(text);
    } catch (const engine::JsonError&) {
        engine::Log::Warning("The replay file is not JSON.");
        return data;
    }
    if (!document.is_object() || !document.contains("states") || !document["states"].is_array()) {
        engine::Log::Warning("The replay file holds no list of states.");
        return data;
    }
    static const char* const kFields[] = {"timestamp",      "position",          "playerSpriteName", "playerFlipX",
                                          "costumeSpriteName", "costumeFlipX", "playerTrailName"};
    const engine::JsonValue& states = document["states"];
    for (std::size_t i = 0; i < states.size(); ++i) {
        const engine::JsonValue& item = states[i];
        // Once complete is false the && chains stop looking further, so no field is looked up in
        // an item that is not an object, and "position" is opened only when it is there.
        bool complete = item.is_object();
        for (const char* field : kFields) complete = complete && item.contains(field);
        if (complete && item["position"].is_object())
            for (const char* axis : {"x", "y", "z"}) complete = complete && item["position"].contains(axis);
        PlayerState state;
        try {
            // Thrown into the catch just below, so a missing field and a value that does not
            // convert end in the same warning and skip.
            if (!complete) throw engine::JsonError("a field is missing");
            engine::ReadJsonValue(item, state);
        } catch (const engine::JsonError&) {
            engine::Log::Warning("Replay state {0} is not a sample; it is skipped.", i);
            continue;
        }
        // Positions in the result can differ from those in the file: when item 1 is skipped, item
        // 2 becomes states[1], while the warnings count by the file's index from 0.
        data.states.push_back(std::move(state));
    }
    return data;
}

} // namespace game
