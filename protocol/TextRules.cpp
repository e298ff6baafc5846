/*
 * Checks and cuts raw text byte by byte, without allocating except for the list that Split
 * returns. The functions keep no state, but two of them rely on another: CodePointCount and
 * HasControlCharacters look only at byte patterns and give a meaningful answer only for text that
 * IsValidUtf8 has accepted.
 */
#include "protocol/TextRules.hpp"

#include <cstdint>

namespace protocol {

bool TextRules::IsIdentifier(std::string_view text, std::size_t maxLength) {
    // Checked first, so an oversized text is refused without being scanned. The limit counts
    // bytes, which equal characters for the ASCII set allowed below.
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    for (char c : text) {
        bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool TextRules::IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        auto b = std::uint8_t(text[i]);
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if ((b & 0xE0) == 0xC0) {
            extra = 1;
            cp = b & 0x1F;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            cp = b & 0x0F;
        } else if ((b & 0xF8) == 0xF0) {
            extra = 3;
            cp = b & 0x07;
        } else {
            return false;
        }
        // The last continuation byte sits at i + extra and must exist: E2 82 alone has size 2 and
        // extra 2, so it is refused before the loop could read past the end.
        if (i + extra >= text.size()) {
            return false;
        }
        for (std::size_t k = 1; k <= extra; ++k) {
            auto c = std::uint8_t(text[i + k]);
            if ((c & 0xC0) != 0x80) {
                return false;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        // Indexed by the number of continuation bytes, this is the smallest code point that needs
        // that length. C0 80 decodes to 0 with one extra byte, below 0x80, and is refused as
        // overlong; ED A0 80 decodes to 0xD800, a surrogate.
        static constexpr std::uint32_t MinForLength[] = {0, 0x80, 0x800, 0x10000};
        if (cp < MinForLength[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

std::size_t TextRules::CodePointCount(std::string_view text) {
    std::size_t n = 0;
    for (char c : text) {
        // Continuation bytes look like 10xxxxxx, so counting the others counts one lead byte per
        // code point: the three bytes E2 82 AC count as 1.
        if ((std::uint8_t(c) & 0xC0) != 0x80) {
            ++n;
        }
    }
    return n;
}

bool TextRules::HasControlCharacters(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        auto b = std::uint8_t(text[i]);
        if (b < 0x20 || b == 0x7F) {
            return true;
        }
        // C1 controls U+0080..U+009F are encoded as C2 80..C2 9F.
        if (b == 0xC2 && i + 1 < text.size() && std::uint8_t(text[i + 1]) <= 0x9F) {
            return true;
        }
    }
    return false;
}

// Empty parts are kept: "a,,b" gives "a", "" and "b", and an empty text gives one empty part. The
// parts are views into text and must not outlive its storage.
std::vector<std::string_view> TextRules::Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + 1;
    }
}

} // namespace protocol
