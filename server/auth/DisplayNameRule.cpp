#include "server/auth/DisplayNameRule.hpp"

#include "server/util/TextRules.hpp"

#include <cstdint>

namespace server {
namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

/// Marks that reorder the text around them.
bool IsBidiControl(char32_t c) {
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

/// Characters that take no room: a name of them shows as less than it holds.
bool IsInvisible(char32_t c) { return (c >= 0x200B && c <= 0x200D) || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF; }

/// The code point at text[i] of valid UTF-8; moves i past it.
char32_t Next(std::string_view text, std::size_t& i) {
    auto b = std::uint8_t(text[i]);
    std::size_t extra = b < 0x80 ? 0 : b < 0xE0 ? 1 : b < 0xF0 ? 2 : 3;
    char32_t cp = extra == 0 ? b : extra == 1 ? (b & 0x1F) : extra == 2 ? (b & 0x0F) : (b & 0x07);
    for (std::size_t k = 1; k <= extra; ++k) cp = (cp << 6) | (std::uint8_t(text[i + k]) & 0x3F);
    i += extra + 1;
    return cp;
}

} // namespace

DisplayNameRule::Verdict DisplayNameRule::Check(std::string_view name) {
    if (!TextRules::IsValidUtf8(name)) return Verdict::NotPlainText;
    std::size_t units = 0;
    bool blank = true;
    for (std::size_t i = 0; i < name.size();) {
        const char32_t c = Next(name, i);
        if (IsControl(c) || IsBidiControl(c) || IsInvisible(c)) return Verdict::NotPlainText;
        if (!IsWhiteSpace(c)) blank = false;
        units += c >= 0x10000 ? 2 : 1;
    }
    if (blank && !name.empty()) return Verdict::NotPlainText;
    if (units < MinLength || units > MaxLength) return Verdict::Length;
    return Verdict::Valid;
}

} // namespace server
