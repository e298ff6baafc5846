/*
 * Maps key codes to their script names and back through one table, kKeys, so both directions and
 * the list for error lines stay in agreement. The lookups are linear scans over its nine entries.
 */
#include "engine/input/KeyCode.hpp"

#include <array>
#include <utility>

namespace engine {

namespace {
constexpr std::array<std::pair<KeyCode, std::string_view>, 9> kKeys{{
    {KeyCode::Space, "space"},
    {KeyCode::Return, "return"},
    {KeyCode::Backspace, "backspace"},
    {KeyCode::Escape, "escape"},
    {KeyCode::Tab, "tab"},
    {KeyCode::LeftArrow, "left"},
    {KeyCode::RightArrow, "right"},
    {KeyCode::UpArrow, "up"},
    {KeyCode::DownArrow, "down"},
}};
} // namespace

std::string_view KeyName(KeyCode key) {
    for (const auto& [code, name] : kKeys)
        if (code == key) return name;
    // A code missing from the table yields this placeholder, which KeyFromName does not accept.
    return "?";
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (const auto& [code, known] : kKeys)
        if (known == name) return code;
    return std::nullopt;
}

std::string KeyNames() {
    std::string out;
    for (const auto& entry : kKeys) {
        // The separator goes before every name but the first.
        if (!out.empty()) out += ", ";
        out += entry.second;
    }
    return out;
}

} // namespace engine
