#pragma once
// Rich-text markup of UI texts, reduced to what the game shows:
//   <size=40>big</size>       a size in pixels (canvas units)
//   <size=70%>small</size>    a size relative to the text's own font size
//   <noparse>...</noparse>    everything inside is shown as written
// Sizes nest; a </size> closes the latest <size>. Anything else that looks
// like a tag (an unknown tag, a bad value, a </size> with nothing open) is
// ordinary text and shown literally. Sizes are whole pixels from 1 to 500.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextSpan {
    std::string text;
    int pixelSize = 0;
    constexpr bool operator==(const TextSpan&) const = default;
};

class RichText {
public:
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 500;

    /// The text cut into spans of one size each, tags removed.
    static std::vector<TextSpan> Parse(std::string_view markup, int baseSize);
    /// The whole text as one span, markup and all.
    static std::vector<TextSpan> Plain(std::string_view text, int baseSize);
    /// Text that shows exactly as given in a rich text (for names and other
    /// text from outside: no tag in it takes effect).
    static std::string Escape(std::string_view text);
};

} // namespace engine
