// The list replies written straight as text read back as the same records as
// the JSON library's writing of them, for the names and scores that are hard
// to write: quotes, backslashes, controls, other scripts, bytes that are not
// UTF-8, no name at all, fractions and the largest score.

#include "protocol/WireFormat.hpp"
#include "server/http/LeaderboardReplyText.hpp"
#include "server/time/IsoTime.hpp"

#include <gtest/gtest.h>

namespace {

using namespace server;
using protocol::WireFormat;
using Json = nlohmann::json;

std::vector<LeaderboardEntry> HardEntries() {
    const TimePoint t = *IsoTime::Parse("2027-01-01T23:59:59.123Z");
    return {
        {"p1", std::string("Frog#0001"), 0, 2147483647.0, t},
        {"p2", std::string("say \"hi\"\\ \n\t\x01\x1f#1234"), 1, 12.5, t},
        {"p3", std::string("Grenouille verte \xC3\xA9 \xF0\x9F\x90\xB8#0042"), 2, 0.1, t},
        {"p4", std::string("bad \xFF\xFE bytes"), 3, 1e-7, t},
        {"p5", std::nullopt, 4, 0, t},
    };
}

TEST(LeaderboardReplyText, ReadsBackAsTheJsonLibrarysWriting) {
    const std::vector<LeaderboardEntry> entries = HardEntries();
    const Json fromText = Json::parse(LeaderboardReplyText::Entries(entries));
    const Json fromTree = Json::parse(WireFormat::ToJson(entries).dump(-1, ' ', false, Json::error_handler_t::replace));
    EXPECT_EQ(fromText, fromTree);
    const std::vector<LeaderboardEntry> read = WireFormat::EntriesFrom(fromText);
    ASSERT_EQ(read.size(), entries.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        EXPECT_EQ(read[i].score, entries[i].score) << i;
        EXPECT_EQ(read[i].updatedAt, entries[i].updatedAt) << i;
    }

    const LeaderboardPage page{200, 5, 1000000, entries};
    EXPECT_EQ(Json::parse(LeaderboardReplyText::Page(page)),
              Json::parse(WireFormat::ToJson(page).dump(-1, ' ', false, Json::error_handler_t::replace)));
    EXPECT_EQ(LeaderboardReplyText::Entries({}), "[]");
}

TEST(LeaderboardReplyText, TimesAreWrittenAsIsoTimeWritesThem) {
    // The edges of the years the form carries, a leap day, and times all through them.
    using namespace std::chrono;
    std::vector<TimePoint> times = {*IsoTime::Parse("0001-01-01T00:00:00.000Z"),
                                    *IsoTime::Parse("9999-12-31T23:59:59.999Z"),
                                    *IsoTime::Parse("2000-02-29T12:00:00.007Z"), TimePoint{}};
    for (std::int64_t ms = -62135596800000; ms < 253402300800000; ms += 1410934744426) {
        times.push_back(TimePoint{milliseconds{ms}});
    }
    for (TimePoint t : times) {
        const Json entry = Json::parse(LeaderboardReplyText::Entries({{"p", std::nullopt, 0, 1, t}}))[0];
        EXPECT_EQ(entry.at("updatedAt").get<std::string>(), IsoTime::Format(t));
    }
}

} // namespace
