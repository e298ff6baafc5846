/*
 * Scans the text once, counting open brackets outside strings, and stops at the first one too
 * deep.
 */
#include "server/http/JsonDepth.hpp"

namespace server {

bool JsonDepth::AtMost(std::string_view text, std::size_t maxDepth) {
    std::size_t depth = 0;
    bool inString = false;
    bool escaped = false;
    for (char c : text) {
        if (inString) {
            // In "a\"[" the escaped quote leaves the string open, so the bracket is not counted.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return false;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // Unmatched closers are ignored, since the unsigned depth would wrap below zero.
            --depth;
        }
    }
    return true;
}

} // namespace server
