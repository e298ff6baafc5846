#pragma once
// The display-name rule and the banned-word files' format, apart from the
// component that applies them, so each is checked on its own.
//
// A name is refused for a banned word when its compact form (plain spaces
// removed, lower-cased) holds any banned word as a substring. A name is
// refused as not plain text when it is blank after trimming white space, holds
// a control character or is not valid UTF-8: such a name would show as
// nothing, or as something else than what was typed, on every board and ghost.
// Otherwise its length, in UTF-16 code units with spaces counted, must be 3 to
// 20.

#include <cstddef>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

class DisplayNameRule {
public:
    static constexpr std::size_t MinLength = 3;
    static constexpr std::size_t MaxLength = 20;

    enum class Verdict {
        Valid,
        /// Holds a banned word: the player is told.
        BannedWord,
        /// Blank, control characters or malformed text: the player is told.
        NotPlainText,
        /// Too short or too long: refused without a message.
        Length,
    };

    static Verdict Check(std::string_view name, const std::set<std::string>& bannedWords);

    /// The name without plain spaces (U+0020), lower-cased.
    static std::string CompactForm(std::string_view name);
    /// Lower case of the letters of the Latin, Greek and Cyrillic alphabets;
    /// every other character stays as it is.
    static std::string ToLower(std::string_view text);
    /// Length in UTF-16 code units.
    static std::size_t Utf16Length(std::string_view utf8);

    /// The entries of a manifest or word file: lines split at CR, LF or both,
    /// each trimmed of white space, empty ones left out.
    static std::vector<std::string> Lines(std::string_view text);
    /// A word file's words, trimmed and lower-cased, added to `words`.
    static void AddWords(std::string_view fileText, std::set<std::string>& words);
};

} // namespace game
