/*
 * Turns marked-up text into runs of one pixel size each. The parser makes one pass from left to
 * right with a stack of sizes and the start of the text not yet emitted. A recognised tag first
 * flushes that pending text at the old size, then changes the stack and restarts the pending text
 * behind the tag. Anything not recognised simply stays in the pending text, which is how broken
 * tags come out as written.
 */
#include "engine/ui/RichText.hpp"

#include <charconv>
#include <cmath>
#include <optional>

namespace engine {

namespace {

constexpr std::string_view kNoParseOpen = "<noparse>";
constexpr std::string_view kNoParseClose = "</noparse>";
constexpr std::string_view kSizeClose = "</size>";

// Rounds before limiting, halves away from zero: 27.5 becomes 28, and 0.2 rounds to 0 and is
// raised to 1.
int ClampSize(double v) {
    long r = std::lround(v);
    return r < RichText::kMinSize ? RichText::kMinSize : (r > RichText::kMaxSize ? RichText::kMaxSize : static_cast<int>(r));
}

// "<size=70%>" or "<size=40>" at `at`: the new size and the tag's length.
std::optional<std::pair<int, size_t>> SizeTag(std::string_view s, size_t at, int baseSize) {
    constexpr std::string_view open = "<size=";
    if (s.compare(at, open.size(), open) != 0) return std::nullopt;
    size_t close = s.find('>', at + open.size());
    if (close == std::string_view::npos) return std::nullopt;
    std::string_view value = s.substr(at + open.size(), close - at - open.size());
    bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    if (value.empty()) return std::nullopt;
    // Keeps out signs, exponents, "inf" and "nan", which from_chars would accept.
    for (char c : value)
        if (!((c >= '0' && c <= '9') || c == '.')) return std::nullopt;
    double number = 0.0;
    auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), number);
    // The end check refuses "1.2.3", where the conversion stops at the second dot.
    if (ec != std::errc() || end != value.data() + value.size() || !(number > 0.0)) return std::nullopt;
    // A percentage refers to the base size, not the enclosing tag: with base 40, 70% is 28 even
    // inside a size of 20.
    double pixels = percent ? baseSize * number / 100.0 : number;
    return std::make_pair(ClampSize(pixels), close - at + 1);
}

void Emit(std::vector<TextSpan>& out, std::string_view text, int size) {
    if (text.empty()) return;
    if (!out.empty() && out.back().pixelSize == size) out.back().text += text;
    else out.push_back(TextSpan{std::string(text), size});
}

} // namespace

std::vector<TextSpan> RichText::Parse(std::string_view s, int baseSize) {
    baseSize = ClampSize(baseSize);
    std::vector<TextSpan> out;
    // The base size at the bottom is never popped, so sizes.back() is valid throughout.
    std::vector<int> sizes{baseSize};
    size_t literalStart = 0, i = 0;
    auto flush = [&](size_t upTo) {
        Emit(out, s.substr(literalStart, upTo - literalStart), sizes.back());
    };
    while (i < s.size()) {
        if (s[i] != '<') {
            ++i;
            continue;
        }
        if (s.compare(i, kNoParseOpen.size(), kNoParseOpen) == 0) {
            flush(i);
            size_t body = i + kNoParseOpen.size();
            size_t end = s.find(kNoParseClose, body);
            // An unclosed block runs to the end of the text; the min below then keeps literalStart
            // inside the string, as substr throws beyond its end.
            if (end == std::string_view::npos) end = s.size();
            Emit(out, s.substr(body, end - body), sizes.back());
            i = literalStart = std::min(s.size(), end + kNoParseClose.size());
            continue;
        }
        if (auto tag = SizeTag(s, i, baseSize)) {
            flush(i);
            sizes.push_back(tag->first);
            i = literalStart = i + tag->second;
            continue;
        }
        if (sizes.size() > 1 && s.compare(i, kSizeClose.size(), kSizeClose) == 0) {
            flush(i);
            sizes.pop_back();
            i = literalStart = i + kSizeClose.size();
            continue;
        }
        ++i;
    }
    flush(s.size());
    return out;
}

std::vector<TextSpan> RichText::Plain(std::string_view text, int baseSize) {
    std::vector<TextSpan> out;
    Emit(out, text, ClampSize(baseSize));
    return out;
}

std::string RichText::Escape(std::string_view text) {
    // A '<' that can never start a tag: each one is quoted on its own.
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Quoting each '<' alone also breaks up a "</noparse>" in the text, so it cannot end the
        // quoting early.
        if (c == '<') out += "<noparse><</noparse>";
        else out += c;
    }
    return out;
}

} // namespace engine
