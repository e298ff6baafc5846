#pragma once
// How board entries' display names are shown. The service stores a name as
// the player's own text with "#" and digits after it; the digits only tell
// apart players who chose the same name.
//
// List form (the scrolling lists): the base name, trimmed, and from the second
// row with the same base name on, its "#digits" after it in small type.
// Plain form (the plain list and the rank panels): the name with a trailing
// "#digits" removed, nothing trimmed. An entry without a name is "Anonymous".
//
// Names are other players' text: whatever they hold shows as written. The
// list form is rich text of which only the game's own size tag around the
// suffix is markup.

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class LeaderboardNameForm {
public:
    static constexpr const char* kAnonymous = "Anonymous";

    /// A name cut at the suffix: `base` is all before a trailing "#" and
    /// digits, `suffix` that "#digits" (empty when the name has none).
    struct Parts {
        std::string base;
        std::string suffix;
    };
    static Parts Split(std::string_view name);

    /// The plain form, as plain text.
    static std::string Plain(const std::optional<std::string>& name);

    /// The list form of the next row of one list build, as rich text.
    std::string NextListRow(const std::optional<std::string>& name);

private:
    std::map<std::string, int> baseNameCounts_;
};

} // namespace game
