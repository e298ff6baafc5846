/*
 * Drives the backend's leaderboard calls from sign-in to answer: posting scores, then reading
 * pages, a player's own entry, the range around a player and the period bounds. Post makes a new
 * player for each score and returns their session tokens in the same order, so a score's index
 * also finds its player. Which week a post or a read belongs to follows from the clock, so the
 * period tests set or replace the clock before they post. Refused calls are checked by area and
 * kind of error, and later tests add threads to check loading and reading side by side.
 */
#include "../BackendFixture.hpp"

#include <atomic>
#include <cmath>
#include <future>
#include <thread>

using namespace server;
using servertest::At;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

// This board's week turns at Friday 00:00 UTC; the dates in the period tests below, such as
// 2025-01-24 and 2025-01-31, are chosen for that.
constexpr const char* Friday = "friday_leaderboard_buckets";

// Adds posting and list-picking helpers to the backend fixture, so that tests can compare whole
// columns of scores or ranks at once.
class LeaderboardsTest : public BackendFixture {
protected:
    /// Players posting these scores in this order, one second apart.
    std::vector<std::string> Post(const std::string& board, const std::vector<double>& scores) {
        std::vector<std::string> tokens;
        for (double score : scores) {
            // A player has one entry per period, so each score needs a player of its own to show
            // up as an entry.
            tokens.push_back(NewPlayer());
            Api().AddPlayerScore(tokens.back(), board, score);
            // Equal scores are ranked by time of posting; without this step ties would have no
            // defined order for the tests to expect.
            Advance(std::chrono::seconds(1));
        }
        return tokens;
    }
    std::vector<double> Scores(const std::vector<LeaderboardEntry>& entries) {
        std::vector<double> out;
        for (const auto& e : entries) out.push_back(e.score);
        return out;
    }
    std::vector<std::int64_t> Ranks(const std::vector<LeaderboardEntry>& entries) {
        std::vector<std::int64_t> out;
        for (const auto& e : entries) out.push_back(e.rank);
        return out;
    }
};

TEST_F(LeaderboardsTest, TheBoardKeepsEachPlayersHighestScore) {
    std::string token = NewPlayer();
    Api().UpdateDisplayName(token, "Frog");
    struct Step {
        double posted;
        double standing;
    };
    // The standing is the highest score so far: 30, 0 and a second 50 leave 50 in place, and only
    // 70.5 replaces it. Ranks count from 0, so the lone player stays at 0.
    for (Step step : {Step{50, 50}, Step{30, 50}, Step{0, 50}, Step{50, 50}, Step{70.5, 70.5}}) {
        LeaderboardEntry entry = Api().AddPlayerScore(token, Friday, step.posted);
        EXPECT_EQ(entry.score, step.standing) << "after posting " << step.posted;
        EXPECT_EQ(entry.rank, 0);
    }
    LeaderboardEntry mine = Api().GetPlayerScore(token, Friday);
    EXPECT_EQ(mine.playerId, PlayerId(token));
    EXPECT_EQ(mine.playerName, Api().GetPlayerInfo(token).displayName);
    EXPECT_EQ(mine.score, 70.5);
    // Five posts by one player still make a single entry.
    EXPECT_EQ(Api().GetScores(token, Friday, 0, 10).total, 1);
}

TEST_F(LeaderboardsTest, AMissingEntryIsNotFoundWithTheServicesMessage) {
    std::string token = NewPlayer();
    // Another player's post, so that the board has entries and it is this player's own that is
    // missing.
    Post(Friday, {5});
    // Both calls that need the player's own entry must fail alike, whether one entry or a range is
    // asked for.
    for (auto call : std::vector<std::function<void()>>{
             [&] { Api().GetPlayerScore(token, Friday); },
             [&] { Api().GetPlayerRange(token, Friday, 100); },
         }) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const BackendError& e) {
            EXPECT_EQ(e.Kind(), ErrorKind::NotFound);
            EXPECT_NE(std::string(e.what()).find("Leaderboard entry could not be found"), std::string::npos);
        }
    }
    // An unknown board is not a missing entry.
    try {
        Api().GetPlayerScore(token, "nosuch_board");
        ADD_FAILURE() << "no error";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::NotFound);
        // Both failures are of kind NotFound, so the message is all that tells a caller a player
        // without a score from a board that does not exist.
        EXPECT_EQ(std::string(e.what()).find("Leaderboard entry could not be found"), std::string::npos);
    }
}

TEST_F(LeaderboardsTest, OnEqualScoresTheEarlierPostRanksHigher) {
    std::vector<std::string> p = Post(Friday, {10, 10, 10});
    auto order = [&] {
        std::vector<std::string> ids;
        for (const auto& e : Api().GetScores(p[0], Friday, 0, 10).results) ids.push_back(e.playerId);
        return ids;
    };
    EXPECT_EQ(order(), (std::vector<std::string>{PlayerId(p[0]), PlayerId(p[1]), PlayerId(p[2])}));
    // Posting the same score again is not an improvement: the place is kept.
    Api().AddPlayerScore(p[0], Friday, 10);
    // Had the repeated 10 taken a new time, this player would have dropped behind the other two,
    // to rank 2.
    EXPECT_EQ(Api().GetPlayerScore(p[0], Friday).rank, 0);
    // Improving counts as a new, later post.
    Api().AddPlayerScore(p[2], Friday, 11);
    // Sets the two posts of 11 a second apart: the third player, who posted first, leads, the
    // second follows, and the first falls to rank 2 with 10.
    Advance(std::chrono::seconds(1));
    Api().AddPlayerScore(p[1], Friday, 11);
    EXPECT_EQ(order(), (std::vector<std::string>{PlayerId(p[2]), PlayerId(p[1]), PlayerId(p[0])}));
    EXPECT_EQ(Api().GetPlayerScore(p[0], Friday).rank, 2);
}

TEST_F(LeaderboardsTest, TopEntriesComeInRankOrderFromAnOffset) {
    std::vector<std::string> p = Post(Friday, {120, 90, 110, 80, 100});
    LeaderboardPage top3 = Api().GetScores(p[0], Friday, 0, 3);
    EXPECT_EQ(top3.total, 5);
    EXPECT_EQ(Scores(top3.results), (std::vector<double>{120, 110, 100}));
    EXPECT_EQ(Ranks(top3.results), (std::vector<std::int64_t>{0, 1, 2}));
    LeaderboardPage rest = Api().GetScores(p[0], Friday, 3, 25);
    EXPECT_EQ(Scores(rest.results), (std::vector<double>{90, 80}));
    // Ranks count from the top of the board, not of the page: an offset of 3 starts at rank 3.
    EXPECT_EQ(Ranks(rest.results), (std::vector<std::int64_t>{3, 4}));
    // An offset equal to the number of entries gives an empty page, not an error.
    EXPECT_TRUE(Api().GetScores(p[0], Friday, 5, 10).results.empty());
}

TEST_F(LeaderboardsTest, TheRangeAroundThePlayerReachesUpToTheLimitOnEachSide) {
    // Twenty scores posted in a shuffled order, with ties at 7 and at 3.
    std::vector<double> scores = {7, 15, 1, 20, 3, 11, 18, 7, 2, 9, 14, 3, 5, 16, 10, 12, 4, 19, 6, 13};
    std::vector<std::string> p = Post(Friday, scores);
    struct Case {
        std::size_t player;  // index into scores
        std::int64_t limit;
        std::int64_t rank;   // the player's rank
        std::int64_t first;  // rank of the first entry returned
        std::int64_t last;
    };
    // The bounds are rank minus limit and rank plus limit, cut off at 0 and 19. For the 18 at rank
    // 2 with limit 3 that is 0 to 5, six entries: places lacking above are not made up for below.
    const Case cases[] = {
        {14, 3, 9, 6, 12},  // the 10 in the middle
        {6, 3, 2, 0, 5},    // 18, near the top: fewer above
        {2, 3, 19, 16, 19}, // 1, last place: none below
        {3, 0, 0, 0, 0},    // 20 with no range: only the player
        {0, 100, 11, 0, 19},
        {7, 1, 12, 11, 13}, // the second 7: after the first 7, which was posted earlier
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "score " << scores[c.player] << " limit " << c.limit);
        std::vector<LeaderboardEntry> range = Api().GetPlayerRange(p[c.player], Friday, c.limit);
        // Ends the test on a wrong size, before front() and back() are called on a list that might
        // be empty.
        ASSERT_EQ(std::int64_t(range.size()), c.last - c.first + 1);
        EXPECT_EQ(range.front().rank, c.first);
        EXPECT_EQ(range.back().rank, c.last);
        for (std::size_t i = 1; i < range.size(); ++i) {
            EXPECT_EQ(range[i].rank, range[i - 1].rank + 1);
            // Not strictly greater, because the tied 7s and 3s stand next to each other.
            EXPECT_GE(range[i - 1].score, range[i].score);
        }
        auto me = std::find_if(range.begin(), range.end(),
                               [&](const LeaderboardEntry& e) { return e.playerId == PlayerId(p[c.player]); });
        ASSERT_NE(me, range.end());
        EXPECT_EQ(me->rank, c.rank);
        EXPECT_EQ(Api().GetPlayerScore(p[c.player], Friday).rank, c.rank);
    }
}

TEST_F(LeaderboardsTest, BadRequestsAreRefused) {
    std::string token = NewPlayer();
    Api().AddPlayerScore(token, Friday, 1);
    ExpectError([&] { Api().AddPlayerScore(token, "Unknown", 1); }, ServiceArea::Leaderboards, ErrorKind::NotFound);
    for (double bad : {std::nan(""), double(INFINITY), -double(INFINITY)}) {
        ExpectError([&] { Api().AddPlayerScore(token, Friday, bad); }, ServiceArea::Leaderboards,
                    ErrorKind::Validation);
    }
    // A negative offset, a limit of zero and a limit just over 1000 are each refused.
    for (auto [offset, limit] : {std::pair{-1, 10}, {0, 0}, {0, 1001}}) {
        ExpectError([&] { Api().GetScores(token, Friday, offset, limit); }, ServiceArea::Leaderboards,
                    ErrorKind::Validation);
    }
    // Zero is left out here because a range of 0 is valid and returns just the player, unlike a
    // page of 0.
    for (int limit : {-1, 1001}) {
        ExpectError([&] { Api().GetPlayerRange(token, Friday, limit); }, ServiceArea::Leaderboards,
                    ErrorKind::Validation);
    }
    EXPECT_EQ(Api().GetPlayerScore(token, Friday).score, 1);
}

TEST_F(LeaderboardsTest, ScoresNoRunCanReachAreRefused) {
    std::string token = NewPlayer();
    Api().AddPlayerScore(token, Friday, 7);
    // Accepted scores run from 0 to 2147483647. The list has values just outside both ends and far
    // beyond; -0.5 is there because cutting it to a whole number would give 0 and let it pass.
    for (double bad : {-1.0, -0.5, 2147483648.0, 1e308, 18446744073709551616.0}) {
        SCOPED_TRACE(bad);
        ExpectError([&] { Api().AddPlayerScore(token, Friday, bad); }, ServiceArea::Leaderboards,
                    ErrorKind::Validation);
    }
    EXPECT_EQ(Api().GetPlayerScore(token, Friday).score, 7) << "a refused score changes nothing";
    EXPECT_EQ(Api().AddPlayerScore(token, Friday, 2147483647.0).score, 2147483647.0);
    // A new player is needed: the first one's answer would be the standing best of 2147483647, not
    // the 0 posted.
    EXPECT_EQ(Api().AddPlayerScore(NewPlayer(), Friday, 0).score, 0);
}

TEST_F(LeaderboardsTest, PeriodsAskedForLieWithinTheYearsTheWireCarries) {
    std::string token = NewPlayer();
    // The first Friday period holds 0001-01-01 only from its own start; the week
    // before it would begin in year 0, and the last one ends in year 10000.
    for (const char* at : {"0001-01-01T00:00:00Z", "9999-12-31T12:00:00Z"}) {
        SCOPED_TRACE(at);
        // 0001-01-01 is a Monday, so its Friday week would begin on 29 December of year 0.
        // 9999-12-31 is a Friday, so its week would end on 7 January 10000.
        ExpectError([&] { Api().GetPeriod(token, Friday, At(at)); }, ServiceArea::Leaderboards, ErrorKind::Validation);
        ExpectError([&] { Api().GetScores(token, Friday, 0, 10, At(at)); }, ServiceArea::Leaderboards,
                    ErrorKind::Validation);
    }
    // This Monday lies in the week from 17 to 24 December 9999, whose end still has a four-digit
    // year and so survives being written and read back.
    const server::LeaderboardPeriod late = Api().GetPeriod(token, Friday, At("9999-12-20T12:00:00Z"));
    EXPECT_EQ(server::IsoTime::Parse(server::IsoTime::Format(*late.end)), late.end);
    EXPECT_FALSE(server::IsoTime::Parse("0000-06-01T00:00:00Z"));
}

TEST_F(LeaderboardsTest, AWeeklyResetStartsAnEmptyPeriodAndThePreviousStaysReadable) {
    Api().Clock().SetFixed(At("2025-01-30T23:00:00Z")); // Thursday, an hour before the Friday board resets
    std::vector<std::string> p = Post(Friday, {40, 60});
    LeaderboardPeriod before = Api().GetPeriod(p[0], Friday);
    EXPECT_EQ(before.start, At("2025-01-24T00:00:00Z"));
    EXPECT_EQ(before.end, At("2025-01-31T00:00:00Z"));

    // The end of a period is exclusive: at this very instant the new one is current. A player's
    // own entry is then not found, while the page is simply empty.
    Api().Clock().SetFixed(At("2025-01-31T00:00:00Z"));
    ExpectError([&] { Api().GetPlayerScore(p[0], Friday); }, ServiceArea::Leaderboards, ErrorKind::NotFound);
    EXPECT_EQ(Api().GetScores(p[0], Friday, 0, 10).total, 0);
    LeaderboardEntry fresh = Api().AddPlayerScore(p[0], Friday, 5);
    EXPECT_EQ(fresh.score, 5) << "a lower score than last week's counts in the new period";
    EXPECT_EQ(fresh.rank, 0);

    // An hour before the posts were made: a period is picked by a time lying within it, not by the
    // time of a post.
    TimePoint lastWeek = At("2025-01-30T22:00:00Z");
    LeaderboardPage old = Api().GetScores(p[0], Friday, 0, 10, lastWeek);
    EXPECT_EQ(Scores(old.results), (std::vector<double>{60, 40}));
    EXPECT_EQ(Api().GetPlayerScore(p[0], Friday, lastWeek).score, 40);
    EXPECT_EQ(Api().GetPlayerRange(p[0], Friday, 5, lastWeek).size(), 2u);
    EXPECT_EQ(Api().GetPeriod(p[0], Friday).start, At("2025-01-31T00:00:00Z"));

    // Each weekday board resets on its own day; Debug never does.
    Api().Clock().SetFixed(At("2025-01-30T23:00:00Z"));
    Api().AddPlayerScore(p[1], "Debug", 9);
    Api().AddPlayerScore(p[1], "monday_leaderboard_buckets", 9);
    Api().Clock().SetFixed(At("2025-02-02T23:59:59Z")); // the Sunday after: still the same Monday period
    // The Monday period runs from 2025-01-27 to 2025-02-03, so this is its last second.
    EXPECT_EQ(Api().GetPlayerScore(p[1], "monday_leaderboard_buckets").score, 9);
    Api().Clock().SetFixed(At("2025-02-20T12:00:00Z"));
    EXPECT_EQ(Api().GetPlayerScore(p[1], "Debug").score, 9);
    ExpectError([&] { Api().GetPlayerScore(p[1], "monday_leaderboard_buckets"); }, ServiceArea::Leaderboards,
                ErrorKind::NotFound);
}

TEST_F(LeaderboardsTest, APostReadJustBeforeAResetStaysOutOfEveryEmptyPeriod) {
    // The post reads the clock a moment before Friday's reset; by the time its
    // period is loaded the reset has passed, so the period is a past one.
    auto steps = std::make_shared<int>(0);
    // The source holds its own copy of the shared pointer, so setting the counter to 1 below
    // changes what it returns.
    Settings().gameClockSource = [steps] {
        // While the counter is 0 the test stops there and readings do not count, so sign-in uses
        // none up. Once it is 1, the first reading finds 1 > 1 false and gives the time before the
        // reset; the second finds 2 > 1 true, and from then on the time is after it.
        return *steps > 0 && (*steps)++ > 1 ? At("2025-01-31T00:00:00.001Z") : At("2025-01-30T23:59:59.999Z");
    };
    const std::string token = NewPlayer();
    *steps = 1;
    Api().AddPlayerScore(token, Friday, 77);
    // Weeks nobody posted in are still empty.
    for (const char* at : {"2025-01-10T12:00:00Z", "2024-06-01T12:00:00Z"}) {
        EXPECT_EQ(Api().GetScores(token, Friday, 0, 10, At(at)).total, 0) << at;
    }
    // The post is filed under the week of its first reading, although the clock has since moved
    // into the next.
    EXPECT_EQ(Api().GetPlayerScore(token, Friday, At("2025-01-30T12:00:00Z")).score, 77);
}

TEST_F(LeaderboardsTest, AThursdaysLastHalfHourStaysInThatThursdaysPeriod) {
    // Thursday's map is played until midnight; a post in its last minutes must
    // not open the period that next Thursday's map is played in.
    constexpr const char* Thursday = "thursday_leaderboard_buckets";
    Api().Clock().SetFixed(At("2025-01-30T23:45:00Z"));
    std::vector<std::string> p = Post(Thursday, {70});
    EXPECT_EQ(Api().GetPeriod(p[0], Thursday).start, At("2025-01-30T00:00:00Z"));
    Api().Clock().SetFixed(At("2025-02-06T00:00:00Z"));
    // Exactly a week later the next Thursday's period is current, and the 70 does not count in it.
    ExpectError([&] { Api().GetPlayerScore(p[0], Thursday); }, ServiceArea::Leaderboards, ErrorKind::NotFound);
}

TEST_F(LeaderboardsTest, APostAtTheResetInstantIsFiledInThePeriodOfItsTime) {
    // A clock that moves on at every reading, started a few readings before
    // the reset: whatever reading falls on the instant, the entry's time and
    // its period agree.
    auto ticks = now_;
    // Each reading is one millisecond later than the last, so two readings within one call never
    // agree.
    Settings().clockSource = [ticks] { return *ticks += std::chrono::milliseconds(1); };
    const TimePoint reset = At("2025-01-31T00:00:00Z"); // Friday's reset
    for (int before = 1; before <= 12; ++before) {
        SCOPED_TRACE(before);
        // Signing in also reads the clock, so it is done well ahead of the reset; the clock is
        // then set again right before the post.
        SetBaseTime(reset - std::chrono::milliseconds(40));
        std::string token = NewPlayer();
        // Starting 1 ms ahead puts the first reading on the reset, starting 12 ms ahead the
        // twelfth, so the instant wanders through the steps of a post.
        SetBaseTime(reset - std::chrono::milliseconds(before));
        LeaderboardEntry posted = Api().AddPlayerScore(token, Friday, 7);
        // Looks in the period that the entry's own time belongs to; an entry filed in the
        // neighbouring week would not be found there.
        EXPECT_EQ(Api().GetPlayerScore(token, Friday, posted.updatedAt).score, 7);
    }
}

TEST_F(LeaderboardsTest, APeriodLoadingHoldsUpOnlyTheCallsOnThatPeriod) {
    SKIP_UNLESS_SQLITE(); // a load into this process's memory; Redis's rebuild: SharedStorageTest
    using namespace std::chrono_literals;
    Settings().backgroundCheckpointInterval = 20ms; // a server's set-up: loads run outside the lock
    std::atomic<bool> hold{false};
    std::promise<void> reached;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    Settings().periodLoadHook = [&](const std::string& board) {
        // The exchange disarms the hook at the first load after hold is set. A promise can be
        // fulfilled only once, so a second pass through here would throw.
        if (hold.exchange(false) && board == Friday) {
            reached.set_value();
            released.wait();
        }
    };
    std::vector<std::string> p = Post(Friday, {10, 30, 20});
    // The posts above left the period in memory; after the restart the next read has to load it
    // and so reaches the hook.
    Restart(); // nothing loaded
    std::string other = NewPlayer();
    hold = true;
    // Needs a thread of its own, since it will block in the hook until release is fulfilled
    // further down.
    auto load = std::async(std::launch::async, [&] { return Api().GetScores(p[0], Friday, 0, 10); });
    ASSERT_EQ(reached.get_future().wait_for(10s), std::future_status::ready);

    // While Friday's period loads: another board, the store, a sign-in.
    EXPECT_EQ(Api().AddPlayerScore(other, "monday_leaderboard_buckets", 5).rank, 0);
    Api().SaveData(other, {{"k", "v"}});
    EXPECT_FALSE(NewPlayer().empty());
    // A post to the loading period waits for the load.
    auto post = std::async(std::launch::async, [&] { return Api().AddPlayerScore(other, Friday, 25); });
    EXPECT_EQ(post.wait_for(100ms), std::future_status::timeout);

    release.set_value();
    // The page asked for before the post shows the three stored scores without the waiting 25,
    // which then takes rank 1, between 30 and 20.
    EXPECT_EQ(Scores(load.get().results), (std::vector<double>{30, 20, 10}));
    EXPECT_EQ(post.get().rank, 1);
    EXPECT_EQ(Scores(Api().GetScores(p[0], Friday, 0, 10).results), (std::vector<double>{30, 25, 20, 10}));
}

TEST_F(LeaderboardsTest, ReadsSideBySideWithPostsSeeWholeRankedLists) {
    std::vector<std::string> players;
    for (int i = 0; i < 8; ++i) {
        players.push_back(NewPlayer());
        Api().AddPlayerScore(players.back(), Friday, 10 + i);
    }
    std::atomic<bool> stop{false};
    std::atomic<int> bad{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 4; ++r) {
        // The reader's number is captured by value because the loop changes it; the rest is shared
        // by reference and outlives the threads, which are joined below.
        readers.emplace_back([&, r] {
            const std::string& me = players[std::size_t(r)];
            for (int i = 0; i < 2000 && !stop; ++i) {
                LeaderboardPage page = Api().GetScores(me, Friday, 0, 20);
                std::vector<LeaderboardEntry> around = Api().GetPlayerRange(me, Friday, 3);
                for (std::size_t k = 0; k < page.results.size(); ++k) {
                    if (page.results[k].rank != std::int64_t(k)) ++bad;
                    if (k > 0 && page.results[k].score > page.results[k - 1].score) ++bad;
                }
                // The eight players all have an entry before the readers start, and improving a
                // score adds none, so the total must stay 8 throughout.
                if (page.total != 8 || around.empty()) ++bad;
            }
        });
    }
    // Improving posts and renames while the readers read.
    for (int i = 0; i < 400; ++i) {
        // A player's turn comes every eighth round, each time with a score 8 higher than before,
        // so each of these posts changes the ranking.
        Api().AddPlayerScore(players[std::size_t(i % 8)], Friday, 100 + i);
        if (i % 50 == 0) Api().UpdateDisplayName(players[std::size_t(i % 8)], "Hopper" + std::to_string(i));
    }
    stop = true;
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(bad.load(), 0);
    // The last round posts 100 + 399, the highest score of all.
    EXPECT_EQ(Api().GetScores(players[0], Friday, 0, 1).results[0].score, 499);
}

TEST_F(LeaderboardsTest, EntriesShowTheCurrentDisplayName) {
    std::vector<std::string> p = Post(Friday, {3, 2});
    EXPECT_FALSE(Api().GetPlayerScore(p[0], Friday).playerName.has_value());
    std::string stored = Api().UpdateDisplayName(p[0], "Leaper");
    EXPECT_EQ(Api().GetPlayerScore(p[0], Friday).playerName, stored);
    // The name was set after both scores were posted, so it must reach entries already on the
    // board. The range of the second player also takes in the first, who leads with 3.
    EXPECT_EQ(Api().GetPlayerRange(p[1], Friday, 5)[0].playerName, stored);
}

} // namespace
