#include "server/postgres/ConnectionPasswords.hpp"

#include <algorithm>

namespace server {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

/// %XX decoded where it is one; anything else kept as it stands.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            out += char(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2]));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool StartsWith(std::string_view text, std::string_view start) { return text.substr(0, start.size()) == start; }

} // namespace

ConnectionPasswords::ConnectionPasswords(std::string_view s) {
    if (StartsWith(s, "postgresql://") || StartsWith(s, "postgres://")) {
        const std::size_t start = s.find("://") + 3;
        const std::size_t query = s.find('?', start);
        const std::string_view beforeQuery = s.substr(start, query == std::string_view::npos ? s.npos : query - start);
        // The user part ends at the last '@' before the query; its password after the first ':'.
        const std::size_t at = beforeQuery.rfind('@');
        if (at != std::string_view::npos) {
            const std::string_view user = beforeQuery.substr(0, at);
            const std::size_t colon = user.find(':');
            if (colon != std::string_view::npos) Add(user.substr(colon + 1));
        }
        if (query != std::string_view::npos) {
            std::string_view rest = s.substr(query + 1);
            while (!rest.empty()) {
                const std::size_t amp = rest.find('&');
                const std::string_view pair = rest.substr(0, amp);
                if (StartsWith(pair, "password=")) Add(pair.substr(9));
                rest = amp == std::string_view::npos ? std::string_view() : rest.substr(amp + 1);
            }
        }
        return;
    }
    // Keywords: password=VALUE or password = 'VALUE' (with \' and \\ inside quotes).
    for (std::size_t at = s.find("password"); at != std::string_view::npos; at = s.find("password", at + 1)) {
        std::size_t i = at + 8;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i >= s.size() || s[i] != '=') continue;
        ++i;
        while (i < s.size() && s[i] == ' ') ++i;
        if (i < s.size() && s[i] == '\'') {
            const std::size_t open = ++i;
            std::string value;
            while (i < s.size() && s[i] != '\'') {
                if (s[i] == '\\' && i + 1 < s.size()) ++i;
                value += s[i++];
            }
            Add(s.substr(open, i - open)); // as written, escapes and all
            Add(value);
        } else {
            const std::size_t end = s.find(' ', i);
            Add(s.substr(i, end == std::string_view::npos ? s.npos : end - i));
        }
    }
}

void ConnectionPasswords::Add(std::string_view password) {
    if (password.empty()) return;
    passwords_.emplace_back(password);
    std::string decoded = PercentDecoded(password);
    if (decoded != password && !decoded.empty()) passwords_.push_back(std::move(decoded));
    // The longest first, so that a password inside another is hidden whole.
    std::sort(passwords_.begin(), passwords_.end(),
              [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
}

std::string ConnectionPasswords::Hide(std::string text) const {
    for (const std::string& password : passwords_) {
        for (std::size_t at = text.find(password); at != std::string::npos; at = text.find(password, at + 3)) {
            text.replace(at, password.size(), "***");
        }
    }
    return text;
}

} // namespace server
