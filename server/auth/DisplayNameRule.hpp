#pragma once
// What the backend accepts as a display name: the game's own rule, checked
// again here since any client can call the backend. A name is well-formed
// UTF-8, holds no control character, no mark that turns the direction of
// text (bidi controls) and no invisible character (zero-width spaces and
// joiners), is not blank, and is 3 to 20 UTF-16 code units long, spaces
// counted. Other players see every name on their boards and ghosts: a name
// that shows as something else than its characters, or as nothing, is refused.

#include <cstddef>
#include <string_view>

namespace server {

class DisplayNameRule {
public:
    static constexpr std::size_t MinLength = 3;
    static constexpr std::size_t MaxLength = 20;

    enum class Verdict { Valid, NotPlainText, Length };

    static Verdict Check(std::string_view name);
};

} // namespace server
