/*
 * Builds the JSON of leaderboard replies by appending each entry to one growing string. A page
 * goes through Total, then Add for its entries, then Finish; a list needs no Total, because its
 * constructor has already opened the array. The flag first_ places the commas, and Finish closes
 * what was opened and gives the string away. Entries and Page run stored records through the same
 * calls, so both routes give the same text.
 */
#include "server/http/LeaderboardReplyText.hpp"

#include "server/time/IsoTime.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/compile.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

namespace server {
namespace {

/// Room one entry usually takes, so the reply's string grows seldom.
constexpr std::size_t EntryBytes = 128;

// An int64 takes at most 20 characters with its sign, so 24 always suffice and the error code
// needs no check.
void AppendInteger(std::string& out, std::int64_t value) {
    char digits[24];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    out.append(digits, std::size_t(end - digits));
}

// Without the cast, where char is signed, the bytes of multi-byte UTF-8 characters would be
// negative and count as control characters.
bool NeedsEscape(char c) { return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20; }

/// IsoTime::Format's text, digit by digit for the years 1 to 9999 (a list
/// reply writes a time for each of its entries).
void AppendTime(std::string& out, TimePoint t) {
    using namespace std::chrono;
    // Rounding down rather than toward zero keeps the time of day positive for moments before
    // 1970.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const int y = int(ymd.year());
    if (y < 1 || y > 9999) {
        out += IsoTime::Format(t);
        return;
    }
    // The count is taken as milliseconds of the day. For 07:08:09.045 it is 25689045: divided by
    // 3600000 that gives 7, the minutes are 428 % 60 = 8, the seconds 25689 % 60 = 9, and the
    // fraction is written as 0 and then 45.
    const std::int64_t ms = (t - day).count();
    char text[24];
    auto two = [&](int at, unsigned v) {
        text[at] = char('0' + v / 10);
        text[at + 1] = char('0' + v % 10);
    };
    two(0, unsigned(y) / 100);
    two(2, unsigned(y) % 100);
    text[4] = '-';
    two(5, unsigned(ymd.month()));
    text[7] = '-';
    two(8, unsigned(ymd.day()));
    text[10] = 'T';
    two(11, unsigned(ms / 3'600'000));
    text[13] = ':';
    two(14, unsigned(ms / 60'000 % 60));
    text[16] = ':';
    two(17, unsigned(ms / 1000 % 60));
    text[19] = '.';
    text[20] = char('0' + ms % 1000 / 100);
    two(21, unsigned(ms % 100));
    text[23] = 'Z';
    out.append(text, sizeof text);
}

} // namespace

LeaderboardReplyText::LeaderboardReplyText(bool page, std::int64_t offset, std::int64_t limit)
    : page_(page), offset_(offset), limit_(limit) {
    // A page stays empty here because its head needs the total, which is known later.
    if (!page_) {
        out_.reserve(32 + 201 * EntryBytes); // a range of a hundred each side
        out_ += '[';
    }
}

LeaderboardReplyText LeaderboardReplyText::ForPage(std::int64_t offset, std::int64_t limit) {
    return LeaderboardReplyText(true, offset, limit);
}

LeaderboardReplyText LeaderboardReplyText::ForList() { return LeaderboardReplyText(false, 0, 0); }

// On a page this must run once, before the first Add, as it opens the results array. The cap of
// 1000 bounds the memory set aside for a large limit; more entries than that still fit, by growing
// the string.
void LeaderboardReplyText::Total(std::int64_t entries) {
    if (!page_) return;
    out_.reserve(96 + std::size_t(std::min<std::int64_t>(limit_, 1000)) * EntryBytes);
    out_ += "{\"offset\":";
    AppendInteger(out_, offset_);
    out_ += ",\"limit\":";
    AppendInteger(out_, limit_);
    out_ += ",\"total\":";
    AppendInteger(out_, entries);
    out_ += ",\"results\":[";
}

void LeaderboardReplyText::AppendString(std::string& out, std::string_view text) {
    if (!TextRules::IsValidUtf8(text)) {
        out += nlohmann::json(std::string(text)).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
        return;
    }
    out += '"';
    // Runs of plain characters at once, an escape where one is needed.
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!NeedsEscape(c)) continue;
        // Flushes the plain run before the escape and starts the next one after it: for a"b this
        // appends a, then the escaped quote, and the line after the loop appends b.
        out.append(text.data() + from, i - from);
        from = i + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        default:
            fmt::format_to(std::back_inserter(out), FMT_COMPILE("\\u{0:04x}"),
                           static_cast<unsigned>(static_cast<unsigned char>(c)));
        }
    }
    out.append(text.data() + from, text.size() - from);
    out += '"';
}

void LeaderboardReplyText::Add(const LeaderboardEntryView& e) {
    out_ += first_ ? "{\"playerId\":" : ",{\"playerId\":";
    first_ = false;
    AppendString(out_, e.playerId);
    out_ += ",\"playerName\":";
    if (e.playerName) {
        AppendString(out_, *e.playerName);
    } else {
        out_ += "null";
    }
    out_ += ",\"rank\":";
    AppendInteger(out_, e.rank);
    // Scores are finite (the backend refuses others); the shortest text that
    // reads back as the same number.
    out_ += ",\"score\":";
    char score[32];
    // JSON has no NaN or infinity, so such a score would be written as 0. The shortest text of a
    // double is at most 24 characters, as in -1.7976931348623157e+308, which fits the array.
    const auto end = fmt::format_to(score, FMT_COMPILE("{}"), std::isfinite(e.score) ? e.score : 0.0);
    out_.append(score, std::size_t(end - score));
    out_ += ",\"updatedAt\":\"";
    AppendTime(out_, e.updatedAt);
    out_ += "\"}";
}

std::string LeaderboardReplyText::Finish() {
    out_ += page_ ? "]}" : "]";
    // The string is moved out, so this is the last call on the object.
    return std::move(out_);
}

std::string LeaderboardReplyText::Entries(const std::vector<LeaderboardEntry>& entries) {
    LeaderboardReplyText text = ForList();
    for (const LeaderboardEntry& e : entries) {
        // The view borrows the record's strings, which is enough because Add copies their text
        // before it returns.
        text.Add(LeaderboardEntryView{e.playerId, e.playerName ? std::optional<std::string_view>(*e.playerName) : std::nullopt,
                                      e.rank, e.score, e.updatedAt});
    }
    return text.Finish();
}

std::string LeaderboardReplyText::Page(const LeaderboardPage& page) {
    LeaderboardReplyText text = ForPage(page.offset, page.limit);
    text.Total(page.total);
    for (const LeaderboardEntry& e : page.results) {
        text.Add(LeaderboardEntryView{e.playerId, e.playerName ? std::optional<std::string_view>(*e.playerName) : std::nullopt,
                                      e.rank, e.score, e.updatedAt});
    }
    return text.Finish();
}

} // namespace server
