#include "server/http/LeaderboardReplyText.hpp"

#include "server/time/IsoTime.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>

namespace server {

void LeaderboardReplyText::AppendString(std::string& out, std::string_view text) {
    if (!TextRules::IsValidUtf8(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    for (char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                fmt::format_to(std::back_inserter(out), "\\u{0:04x}", static_cast<unsigned>(static_cast<unsigned char>(c)));
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void LeaderboardReplyText::AppendEntry(std::string& out, const LeaderboardEntry& e) {
    out += "{\"playerId\":";
    AppendString(out, e.playerId);
    out += ",\"playerName\":";
    if (e.playerName) {
        AppendString(out, *e.playerName);
    } else {
        out += "null";
    }
    // Scores are finite (the backend refuses others); the shortest text that
    // reads back as the same number.
    fmt::format_to(std::back_inserter(out), ",\"rank\":{0},\"score\":{1},\"updatedAt\":\"{2}\"}}", e.rank,
                   std::isfinite(e.score) ? e.score : 0.0, IsoTime::Format(e.updatedAt));
}

std::string LeaderboardReplyText::Entries(const std::vector<LeaderboardEntry>& entries) {
    std::string out;
    out.reserve(32 + entries.size() * 128);
    out += '[';
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) out += ',';
        AppendEntry(out, entries[i]);
    }
    out += ']';
    return out;
}

std::string LeaderboardReplyText::Page(const LeaderboardPage& page) {
    std::string out;
    out.reserve(96 + page.results.size() * 128);
    fmt::format_to(std::back_inserter(out), "{{\"offset\":{0},\"limit\":{1},\"total\":{2},\"results\":", page.offset,
                   page.limit, page.total);
    out += Entries(page.results);
    out += '}';
    return out;
}

} // namespace server
