#pragma once
// Checks of untrusted text, shared by the backend and the clients that read
// its answers: identifiers, UTF-8 and display text.

#include <cstddef>
#include <string_view>
#include <vector>

namespace protocol {

class TextRules {
public:
    /// 1 to maxLength characters from A-Z, a-z, 0-9, "_" and "-".
    static bool IsIdentifier(std::string_view text, std::size_t maxLength);
    /// Well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
    static bool IsValidUtf8(std::string_view text);
    /// Number of code points of valid UTF-8 text.
    static std::size_t CodePointCount(std::string_view text);
    /// True when the text holds a C0 or C1 control character or DEL.
    static bool HasControlCharacters(std::string_view text);
    static std::vector<std::string_view> Split(std::string_view text, char separator);
};

} // namespace protocol
