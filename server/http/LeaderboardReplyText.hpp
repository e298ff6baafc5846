#pragma once
// The JSON text of the leaderboards' list replies (a page of the top entries,
// the entries around a player), written straight into the reply's string:
// a list of a hundred entries built as a JSON tree, serialised and freed took
// most of such a reply's time. The text reads back exactly as WireFormat's
// ToJson of the same records (the HTTP transport reads it with WireFormat).

#include "server/leaderboards/LeaderboardTypes.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace server {

class LeaderboardReplyText {
public:
    static std::string Page(const LeaderboardPage& page);
    static std::string Entries(const std::vector<LeaderboardEntry>& entries);

    static void AppendEntry(std::string& out, const LeaderboardEntry& e);
    /// A JSON string; text that is not UTF-8 gets replacement characters, as
    /// the JSON library's own writer gives it.
    static void AppendString(std::string& out, std::string_view text);
};

} // namespace server
