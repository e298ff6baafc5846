#pragma once
// URL-safe base64 without padding (RFC 4648 section 5): the text form of token
// parts, safe in headers, URLs and JSON.

#include <optional>
#include <string>
#include <string_view>

namespace server {

class Base64Url {
public:
    static std::string Encode(std::string_view bytes);
    /// Nothing for text that is not canonical unpadded base64url.
    static std::optional<std::string> Decode(std::string_view text);
};

} // namespace server
