/*
 * Checks the path of an analytics event from RecordEvent, through a waiting list, to a line of
 * JSON in the data folder. An event is taken only once its player has agreed to collection, and it
 * reaches the file through a flush, a sign-out, a clean stop or a bound being passed. The tests
 * read that file directly and compare it with the counts that the calls return. Time comes from
 * the fixture's clock, so the stamps can be compared exactly.
 */
#include "../BackendFixture.hpp"

#include "server/analytics/AnalyticsSink.hpp"

#include <fstream>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class AnalyticsTest : public BackendFixture {
protected:
    // A file that does not exist yet gives an empty list, which the tests use to show that nothing
    // was written. A line cut off halfway makes the parser throw, so each line must be complete
    // JSON by itself.
    std::vector<nlohmann::json> FlushedLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataDir_ / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            lines.push_back(nlohmann::json::parse(line));
        }
        return lines;
    }
};

TEST_F(AnalyticsTest, EventsBeforeCollectionStartsAreDroppedAndLaterOnesFlushedAsJsonLines) {
    std::string token = NewPlayer();
    EXPECT_FALSE(Api().RecordEvent(token, "revivedWithCoins", nlohmann::json::object()));
    // The count of 0 shows that the refused event was dropped, not kept back until the player
    // agrees.
    EXPECT_EQ(Api().FlushEvents(token), 0u);

    Api().StartDataCollection(token);
    EXPECT_TRUE(Api().RecordEvent(token, "scoreCollected", {{"userScore", 42}}));
    EXPECT_TRUE(Api().RecordEvent(token, "revivedWithAd", nlohmann::json::object()));
    EXPECT_TRUE(FlushedLines().empty()) << "nothing is written before a flush";
    EXPECT_EQ(Api().FlushEvents(token), 2u);
    EXPECT_EQ(Api().FlushEvents(token), 0u) << "a flush sends each event once";

    std::vector<nlohmann::json> lines = FlushedLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].at("event"), "scoreCollected");
    EXPECT_EQ(lines[0].at("parameters").at("userScore"), 42);
    EXPECT_EQ(lines[0].at("player"), PlayerId(token));
    // The fixture's clock starts at this instant and is not advanced in this test.
    EXPECT_EQ(lines[0].at("time"), "2025-01-29T12:00:00.000Z");
    EXPECT_EQ(lines[1].at("event"), "revivedWithAd");
}

TEST_F(AnalyticsTest, ConsentIsThePlayersAndOutlivesItsSessionsAndRestarts) {
    SignInResult first = Api().SignInAnonymously(std::nullopt);
    const std::string other = NewPlayer();
    Api().StartDataCollection(first.sessionToken);
    Api().RecordEvent(first.sessionToken, "scoreCollected", {{"userScore", 1}});
    Api().SignOut(first.sessionToken); // what was waiting is written, not lost
    EXPECT_EQ(FlushedLines().size(), 1u);
    // The same player's next launch, on a server started again: still agreed.
    Restart();
    // Collection is not started again for this new session, so the event below is accepted only if
    // the agreement was stored with the player.
    std::string second = Api().SignInAnonymously(first.resumeToken).sessionToken;
    EXPECT_TRUE(Api().RecordEvent(second, "scoreCollected", {{"userScore", 2}}));
    // Another player's agreement is not this one's.
    EXPECT_FALSE(Api().RecordEvent(other, "scoreCollected", {{"userScore", 3}}));
    EXPECT_EQ(Api().FlushEvents(second), 1u);
}

TEST_F(AnalyticsTest, EventsWaitingAtACleanStopAreWritten) {
    std::string token = NewPlayer();
    Api().StartDataCollection(token);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(Api().RecordEvent(token, "scoreCollected", {{"userScore", i}}));
    EXPECT_TRUE(FlushedLines().empty());
    Close();
    EXPECT_EQ(FlushedLines().size(), 3u);
}

TEST_F(AnalyticsTest, WaitingEventsAreBoundedPerSessionAndInTotal) {
    // At most 4096 bytes may wait for one session, 5120 bytes for all together, and events of 3
    // sessions at a time.
    Settings().analyticsLimits = {4 * 1024, 5 * 1024, 3};
    const nlohmann::json big = {{"text", std::string(900, 'x')}};
    // One session past its bound is written on its own.
    std::string chatty = NewPlayer();
    Api().StartDataCollection(chatty);
    for (int i = 0; i < 20; ++i) Api().RecordEvent(chatty, "scoreCollected", big);
    // Each event carries 900 bytes of text, so a fifth waiting one makes at least 4500 and passes
    // 4096. At most 4 of the 20 can still be waiting, which leaves 16 written.
    EXPECT_GE(FlushedLines().size(), 16u);
    // Many sessions each below their bound, together past the total or the count.
    std::vector<std::string> many;
    for (int s = 0; s < 4; ++s) {
        many.push_back(NewPlayer());
        Api().StartDataCollection(many.back());
        Api().RecordEvent(many.back(), "scoreCollected", big);
    }
    const std::size_t afterCount = FlushedLines().size();
    // 24 events have been recorded by now, 20 and then 4, and at most one of them may still be
    // waiting.
    EXPECT_GE(afterCount, 23u) << "a fourth session with events waiting writes them all";
    // Two events each in three sessions: none past its own 4 KB, all past 5 KB together.
    for (int round = 0; round < 2; ++round) {
        for (int s = 0; s < 3; ++s) Api().RecordEvent(many[std::size_t(s)], "scoreCollected", big);
    }
    // Six events hold at least 5400 bytes of text, past the total of 5120. The exact count also
    // needs nothing to be left waiting from the earlier steps, since that would be written along
    // with them.
    EXPECT_EQ(FlushedLines().size(), afterCount + 6) << "past the total, everything is written";
}

TEST_F(AnalyticsTest, MalformedEventsAreRefused) {
    std::string token = NewPlayer();
    // Collection is on, so a refusal below is due to the event itself and not to a missing
    // agreement.
    Api().StartDataCollection(token);
    // Three bad names come first, then parameters that are not an object, a nested value, a key
    // with a space and a text of 2000 characters. The test of the bounds records texts of 900
    // without an error.
    const std::pair<std::string, nlohmann::json> bad[] = {
        {"", nlohmann::json::object()},
        {"9lives", nlohmann::json::object()},
        {"with space", nlohmann::json::object()},
        {"scoreCollected", nlohmann::json::array()},
        {"scoreCollected", {{"userScore", {{"nested", 1}}}}},
        {"scoreCollected", {{"bad key", 1}}},
        {"scoreCollected", {{"text", std::string(2000, 'x')}}},
    };
    for (const auto& [name, parameters] : bad) {
        ExpectError([&] { Api().RecordEvent(token, name, parameters); }, ServiceArea::Analytics,
                    ErrorKind::Validation);
    }
    // A refused event must leave nothing behind in the waiting list.
    EXPECT_EQ(Api().FlushEvents(token), 0u);
}

} // namespace
