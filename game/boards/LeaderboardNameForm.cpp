/*
 * Cuts a stored name at its trailing "#digits" and builds the two shown forms from the parts.
 * NextListRow counts base names in baseNameCounts_, so each list build needs its own object and
 * must pass its rows in display order.
 */
#include "game/boards/LeaderboardNameForm.hpp"

#include "engine/ui/RichText.hpp"

namespace game {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

std::string_view Trimmed(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

} // namespace

LeaderboardNameForm::Parts LeaderboardNameForm::Split(std::string_view name) {
    // Counts back over the digits: "Ann#042" stops at 4, right after the '#', giving "Ann" and
    // "#042". "Ann42" and "Ann#" stay whole.
    std::size_t digits = name.size();
    while (digits > 0 && IsDigit(name[digits - 1])) --digits;
    // A suffix is a '#' right before one digit or more that end the name.
    if (digits == name.size() || digits == 0 || name[digits - 1] != '#') return {std::string(name), {}};
    return {std::string(name.substr(0, digits - 1)), std::string(name.substr(digits - 1))};
}

std::string LeaderboardNameForm::Plain(const std::optional<std::string>& name) {
    return Split(name ? *name : kAnonymous).base;
}

std::string LeaderboardNameForm::NextListRow(const std::optional<std::string>& name) {
    Parts parts = Split(name ? *name : kAnonymous);
    const std::string base(Trimmed(parts.base));
    const int seen = ++baseNameCounts_[base];
    // Escaped after counting, so the count uses the name itself. The suffix holds only '#' and
    // digits and needs no escaping.
    std::string shown = engine::RichText::Escape(base);
    if (seen > 1 && !parts.suffix.empty()) shown += " <size=70%>" + parts.suffix + "</size>";
    return shown;
}

} // namespace game
