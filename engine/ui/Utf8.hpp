#pragma once
// UTF-8 helpers for text layout and text entry. Malformed bytes decode as
// U+FFFD one byte at a time, so no input can stall a loop or read past the end.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

struct Utf8 {
    /// Decodes the sequence at `i` and moves `i` past it.
    static char32_t Decode(std::string_view text, size_t& i);
    static void Append(std::string& out, char32_t codePoint);
    /// Number of code points.
    static size_t Length(std::string_view text);
    /// The first `count` code points.
    static std::string_view Prefix(std::string_view text, size_t count);
    /// The text without its last code point.
    static std::string_view DropLast(std::string_view text);
    /// Valid UTF-8 only: malformed bytes become U+FFFD.
    static std::string Sanitize(std::string_view text);
};

} // namespace engine
