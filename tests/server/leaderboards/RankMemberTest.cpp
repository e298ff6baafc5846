// A board entry as Redis keeps it: read back exactly as written (a score's
// every bit included), and text that is not one of this backend's members
// refused rather than read as some other entry.

#include "server/leaderboards/RankMember.hpp"

#include <gtest/gtest.h>

#include <limits>

using server::RankMember;

TEST(RankMemberTest, ReadsBackWhatItWroteToTheLastBitOfTheScore) {
    const RankMember cases[] = {
        {11, 1234, server::FromMillis(1738281600000), 5321},
        {1, 1, server::FromMillis(0), 0},
        {std::numeric_limits<std::int64_t>::max(), 7, server::FromMillis(1), 0.1 + 0.2},
        {42, 99, server::FromMillis(1738281600123), 1e15 + 0.5},
    };
    for (const RankMember& m : cases) {
        const std::optional<RankMember> read = RankMember::Parse(m.Text());
        ASSERT_TRUE(read) << m.Text();
        EXPECT_EQ(read->seq, m.seq);
        EXPECT_EQ(read->player, m.player);
        EXPECT_EQ(read->postedAt, m.postedAt);
        EXPECT_EQ(read->score, m.score) << m.Text();
    }
}

TEST(RankMemberTest, OfEqualScoresTheEarlierPostHasTheGreaterMember) {
    const std::string earlier = RankMember{5, 2, server::FromMillis(1000), 10}.Text();
    const std::string later = RankMember{6, 1, server::FromMillis(900), 10}.Text();
    EXPECT_GT(earlier, later);
}

TEST(RankMemberTest, RefusesTextThatIsNotAMember) {
    const char* cases[] = {
        "",
        "7ffffffffffffff4:1234:1738281600000",          // no score
        "7ffffffffffffff4:1234:1738281600000:",         // an empty score
        "7ffffffffffffff4:1234:1738281600000:5:6",      // a field too many
        "7ffffffffffffff4:1234:1738281600000:nan",      // not a number
        "7ffffffffffffff4:1234:1738281600000:inf",      // no score a run can reach
        "7ffffffffffffff4:1234:1738281600000:5x",       // trailing text
        "fffffffffffffff4:1234:1738281600000:5",        // past the largest sequence number
        "7ffffffffffff4:1234:1738281600000:5",          // too short a sequence number
        "7ffffffffffffff4:12a4:1738281600000:5",        // not a player
        "7ffffffffffffff4:1234:-:5",                    // not a time
    };
    for (const char* text : cases) EXPECT_FALSE(RankMember::Parse(text)) << text;
}
