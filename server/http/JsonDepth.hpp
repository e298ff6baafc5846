#pragma once
// A bound on how deeply a JSON text nests, checked on the raw text before it
// is parsed, so a body of a million brackets is refused cheaply and never
// reaches code that walks values recursively.

#include <cstddef>
#include <string_view>

namespace server {

class JsonDepth {
public:
    /// True when no array or object in the text lies deeper than maxDepth
    /// (brackets inside strings do not count). The text need not be valid JSON.
    static bool AtMost(std::string_view text, std::size_t maxDepth);
};

} // namespace server
