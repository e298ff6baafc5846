#include "../BackendFixture.hpp"

#include "server/analytics/AnalyticsSink.hpp"

#include <fstream>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class AnalyticsTest : public BackendFixture {
protected:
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
    EXPECT_EQ(lines[0].at("time"), "2025-01-29T12:00:00.000Z");
    EXPECT_EQ(lines[1].at("event"), "revivedWithAd");
}

TEST_F(AnalyticsTest, CollectionBelongsToOneSession) {
    SignInResult first = Api().SignInAnonymously(std::nullopt);
    Api().StartDataCollection(first.sessionToken);
    Api().RecordEvent(first.sessionToken, "scoreCollected", {{"userScore", 1}});
    Api().SignOut(first.sessionToken); // what was waiting is written, not lost
    EXPECT_EQ(FlushedLines().size(), 1u);
    // A new launch has not agreed yet: until it starts collection, its events are dropped.
    std::string second = Api().SignInAnonymously(first.resumeToken).sessionToken;
    EXPECT_FALSE(Api().RecordEvent(second, "scoreCollected", {{"userScore", 2}}));
}

TEST_F(AnalyticsTest, ManyWaitingEventsAreWrittenWithoutAFlush) {
    std::string token = NewPlayer();
    Api().StartDataCollection(token);
    for (std::size_t i = 0; i < AnalyticsSink::MaxBufferedEvents; ++i) {
        Api().RecordEvent(token, "scoreCollected", {{"userScore", int(i)}});
    }
    EXPECT_EQ(FlushedLines().size(), AnalyticsSink::MaxBufferedEvents);
}

TEST_F(AnalyticsTest, MalformedEventsAreRefused) {
    std::string token = NewPlayer();
    Api().StartDataCollection(token);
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
    EXPECT_EQ(Api().FlushEvents(token), 0u);
}

} // namespace
