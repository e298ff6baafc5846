#pragma once
// The JSON text of the leaderboards' list replies (a page of the top entries,
// the entries around a player), written straight into the reply's string as
// the entries are read from the ranks: no JSON tree, no copy of an entry.
// The text reads back exactly as WireFormat's ToJson of the same records
// (the HTTP transport reads it with WireFormat).
//
//   LeaderboardReplyText text = LeaderboardReplyText::ForPage(offset, limit);
//   backend.WriteScores(token, board, offset, limit, periodAt, text);
//   std::string body = text.Finish();

#include "server/leaderboards/LeaderboardSink.hpp"
#include "server/leaderboards/LeaderboardTypes.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace server {

class LeaderboardReplyText final : public LeaderboardSink {
public:
    /// A page: {"offset":…,"limit":…,"total":…,"results":[…]}.
    static LeaderboardReplyText ForPage(std::int64_t offset, std::int64_t limit);
    /// A range: […].
    static LeaderboardReplyText ForList();

    void Total(std::int64_t entries) override;
    void Add(const LeaderboardEntryView& e) override;
    /// The whole text.
    std::string Finish();

    // The same texts of records.
    static std::string Page(const LeaderboardPage& page);
    static std::string Entries(const std::vector<LeaderboardEntry>& entries);

    /// A JSON string; text that is not UTF-8 gets replacement characters, as
    /// the JSON library's own writer gives it.
    static void AppendString(std::string& out, std::string_view text);

private:
    LeaderboardReplyText(bool page, std::int64_t offset, std::int64_t limit);

    std::string out_;
    bool page_;
    std::int64_t offset_;
    std::int64_t limit_;
    bool first_ = true;
};

} // namespace server
