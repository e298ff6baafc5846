/*
 * Judges display names by banned words, plain text and length, and builds the word set for the
 * first of these tests. Text is decoded from UTF-8 to code points for lowering and trimming, then
 * encoded again. AddWords and Check lower text through the same ToLower, so a word put in the set
 * by another path must already be lower case to match.
 */
#include "game/boards/DisplayNameRule.hpp"

#include "engine/ui/Utf8.hpp"

namespace game {

namespace {

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Tab and line breaks fall in here too, so a name containing one is refused even though they also
// count as white space.
bool IsControl(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

char32_t LowerOf(char32_t c) {
    if (c >= 'A' && c <= 'Z') return c + 0x20;
    if (c < 0xC0) return c;
    if (c <= 0xDE) return c == 0xD7 ? c : c + 0x20; // Latin-1 capitals, not the multiplication sign
    // Must come before the pair rule below, which would turn this even code point into 0x131.
    if (c == 0x130) return 'i';
    // Its small letter lies back in Latin-1, so no pair rule covers it.
    if (c == 0x178) return 0xFF;
    // Latin Extended-A pairs: capital first, except in the two runs that start one later.
    if ((c >= 0x100 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) return c % 2 == 0 ? c + 1 : c;
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) return c % 2 == 1 ? c + 1 : c;
    // 0x3A2 is an unassigned gap among the Greek capitals.
    if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20; // Greek
    if (c >= 0x400 && c <= 0x40F) return c + 0x50;               // Cyrillic with marks
    if (c >= 0x410 && c <= 0x42F) return c + 0x20;               // Cyrillic
    return c;
}

std::u32string Decode(std::string_view text) {
    std::u32string out;
    // Utf8::Decode moves i forward itself, so the loop has no step.
    for (size_t i = 0; i < text.size();) out.push_back(engine::Utf8::Decode(text, i));
    return out;
}

std::string Encode(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) engine::Utf8::Append(out, c);
    return out;
}

std::u32string Trimmed(const std::u32string& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

} // namespace

std::string DisplayNameRule::ToLower(std::string_view text) {
    std::u32string points = Decode(text);
    for (char32_t& c : points) c = LowerOf(c);
    return Encode(points);
}

std::string DisplayNameRule::CompactForm(std::string_view name) {
    std::string spaceless;
    // Only the plain space is dropped, so "B a D" becomes "bad". Working on bytes is fine, as 0x20
    // never occurs inside a multi-byte UTF-8 sequence.
    for (char c : name)
        if (c != ' ') spaceless.push_back(c);
    return ToLower(spaceless);
}

std::size_t DisplayNameRule::Utf16Length(std::string_view utf8) {
    std::size_t units = 0;
    // Code points from 0x10000 up take a surrogate pair: "a" plus one emoji such as U+1F600 gives
    // 3.
    for (size_t i = 0; i < utf8.size();) units += engine::Utf8::Decode(utf8, i) >= 0x10000 ? 2 : 1;
    return units;
}

DisplayNameRule::Verdict DisplayNameRule::Check(std::string_view name, const std::set<std::string>& bannedWords) {
    const std::string compact = CompactForm(name);
    // The order of tests decides the verdict: a short name with a banned word gives BannedWord,
    // not Length. An empty word is skipped because find would match it in every name.
    for (const std::string& word : bannedWords)
        if (!word.empty() && compact.find(word) != std::string::npos) return Verdict::BannedWord;
    if (!name.empty()) {
        // Malformed bytes would be shown as replacement characters.
        if (engine::Utf8::Sanitize(name) != name) return Verdict::NotPlainText;
        const std::u32string points = Decode(name);
        for (char32_t c : points)
            if (IsControl(c)) return Verdict::NotPlainText;
        if (Trimmed(points).empty()) return Verdict::NotPlainText;
    }
    // Measured on the name as given, so outer spaces count.
    const std::size_t length = Utf16Length(name);
    if (length < MinLength || length > MaxLength) return Verdict::Length;
    return Verdict::Valid;
}

std::vector<std::string> DisplayNameRule::Lines(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    // For "a\r\nb" the pieces are "a", an empty one between the two breaks, which is dropped, and
    // "b"; start then passes the size and ends the loop.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        if (end == std::string_view::npos) end = text.size();
        std::u32string line = Trimmed(Decode(text.substr(start, end - start)));
        if (!line.empty()) lines.push_back(Encode(line));
        start = end + 1;
    }
    return lines;
}

void DisplayNameRule::AddWords(std::string_view fileText, std::set<std::string>& words) {
    for (const std::string& line : Lines(fileText)) words.insert(ToLower(line));
}

} // namespace game
