/*
 * Decodes and encodes UTF-8. Length, Prefix, DropLast and Sanitize all step through text with
 * Decode, so they agree on what counts as one character, malformed bytes included. Decode needs i
 * below text.size() on entry, which their loops check.
 */
#include "engine/ui/Utf8.hpp"

namespace engine {

char32_t Utf8::Decode(std::string_view text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char b0 = byte(i);
    if (b0 < 0x80) {
        ++i;
        return b0;
    }
    int extra = (b0 & 0xE0) == 0xC0 ? 1 : (b0 & 0xF0) == 0xE0 ? 2 : (b0 & 0xF8) == 0xF0 ? 3 : -1;
    // The sequence needs extra + 1 bytes: a three-byte lead with two bytes left fails (2 <= 2),
    // and only the lead is consumed.
    if (extra < 0 || text.size() - i <= static_cast<size_t>(extra)) {
        ++i;
        return 0xFFFD;
    }
    // Keeps the lead's payload bits: for E2 82 AC the mask is 0x0F, and cp goes 0x2, 0x82, 0x20AC.
    char32_t cp = b0 & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char b = byte(i + k);
        if ((b & 0xC0) != 0x80) {
            ++i;
            return 0xFFFD;
        }
        cp = (cp << 6) | (b & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are malformed.
    static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    // C0 80 decodes to 0, below kMin[1] = 0x80, and is refused.
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++i;
        return 0xFFFD;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

void Utf8::Append(std::string& out, char32_t cp) {
    // Values UTF-8 cannot carry are replaced, so the output stays valid.
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

size_t Utf8::Length(std::string_view text) {
    size_t n = 0;
    for (size_t i = 0; i < text.size(); ++n) Decode(text, i);
    return n;
}

std::string_view Utf8::Prefix(std::string_view text, size_t count) {
    size_t i = 0;
    for (size_t n = 0; n < count && i < text.size(); ++n) Decode(text, i);
    return text.substr(0, i);
}

std::string_view Utf8::DropLast(std::string_view text) {
    size_t i = 0, last = 0;
    // Reads forward, remembering where the latest character began; empty text gives an empty view.
    while (i < text.size()) {
        last = i;
        Decode(text, i);
    }
    return text.substr(0, last);
}

std::string Utf8::Sanitize(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) Append(out, Decode(text, i));
    return out;
}

} // namespace engine
