/*
 * Drives the backend's cloud save calls as signed-in players and checks what is kept, refused and
 * rate limited. The tests sign in fresh players, save through SaveData or SavePublicData and
 * mostly judge the outcome by loading again, since a refused call must also leave the stored data
 * as it was. Tests that need their own limits or timeouts change Settings() before their first
 * call to Api(). Time for the rate limits is moved on with Advance, not by waiting.
 */
#include "../BackendFixture.hpp"

#include <sqlite3.h>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class CloudSaveTest : public BackendFixture {};

TEST_F(CloudSaveTest, LoadTellsAValueFromAnAbsentKey) {
    std::string token = NewPlayer();
    Api().SaveData(token, {{"PlayerName", "Frog"}, {"AnalyticsConsent", ""}});
    std::map<std::string, std::string> loaded = Api().LoadData(token, {"PlayerName", "AnalyticsConsent", "Never"});
    EXPECT_EQ(loaded.at("PlayerName"), "Frog");
    ASSERT_TRUE(loaded.contains("AnalyticsConsent")) << "an empty text is a value, not an absent key";
    EXPECT_EQ(loaded.at("AnalyticsConsent"), "");
    EXPECT_FALSE(loaded.contains("Never"));
    // The key that was asked for but never saved must not have been created by the load, so the
    // count stays at 2.
    EXPECT_EQ(Api().LoadData(token, {}).size(), 2u) << "no keys named loads them all";
}

TEST_F(CloudSaveTest, ASaveWritesOnlyItsKeysAndReplacesTheirValues) {
    std::string token = NewPlayer();
    Api().SaveData(token, {{"A", "1"}});
    Api().SaveData(token, {{"B", "2"}});
    Api().SaveData(token, {{"A", "3"}});
    // B survives the later save of A, so a save merges into what is there and does not replace the
    // whole set.
    EXPECT_EQ(Api().LoadData(token, {}), (std::map<std::string, std::string>{{"A", "3"}, {"B", "2"}}));
    Api().DeleteData(token, "A");
    // Deleting a key that does not exist is no error and leaves the others alone.
    Api().DeleteData(token, "NeverSaved");
    EXPECT_EQ(Api().LoadData(token, {}), (std::map<std::string, std::string>{{"B", "2"}}));
}

TEST_F(CloudSaveTest, ValuesKeepTheirTextExactly) {
    std::string token = NewPlayer();
    // JSON text with quotes, a line break, a character of several UTF-8 bytes, and a value of
    // exactly the largest size allowed. One byte more is refused in the next test.
    const std::string values[] = {"[\"2025-01-30\",\"2025-01-31\"]", "line one\nline two", "\xE2\x9C\x93 done",
                                  std::string(Settings().storeMaxValueBytes, 'x')};
    for (const std::string& value : values) {
        Api().SaveData(token, {{"Value", value}});
        EXPECT_EQ(Api().LoadData(token, {"Value"}).at("Value"), value);
    }
}

TEST_F(CloudSaveTest, BadRequestsAreValidationFailuresAndChangeNothing) {
    std::string token = NewPlayer();
    Api().SaveData(token, {{"Kept", "yes"}});
    const std::size_t maxValue = Settings().storeMaxValueBytes;
    std::map<std::string, std::string> tooMany;
    // The 21 keys and their values are all valid by themselves, so only their number can be the
    // reason for the refusal.
    for (int i = 0; i < 21; ++i) {
        tooMany["key" + std::to_string(i)] = "v";
    }
    // Each case breaks one rule. In the value that is not UTF-8, C3 opens a two-byte character but
    // 28 cannot continue it. In the last case the map sorts "Good" before "bad key", so a save
    // that wrote entries as it checked them would leave "Good" behind.
    const std::pair<const char*, std::map<std::string, std::string>> badSaves[] = {
        {"nothing to save", {}},
        {"empty key", {{"", "v"}}},
        {"key with a space", {{"two words", "v"}}},
        {"key with a slash", {{"../Kept", "v"}}},
        {"key too long", {{std::string(256, 'k'), "v"}}},
        {"value too large", {{"Big", std::string(maxValue + 1, 'x')}}},
        {"value not UTF-8", {{"Bytes", "\xC3\x28"}}},
        {"too many keys", tooMany},
        {"one bad key among good ones", {{"Good", "v"}, {"bad key", "v"}}},
    };
    for (const auto& [why, entries] : badSaves) {
        SCOPED_TRACE(why);
        ExpectError([&] { Api().SaveData(token, entries); }, ServiceArea::CloudSave, ErrorKind::Validation);
        ExpectError([&] { Api().SavePublicData(token, entries); }, ServiceArea::CloudSave, ErrorKind::Validation);
    }
    ExpectError([&] { Api().LoadData(token, {"bad key"}); }, ServiceArea::CloudSave, ErrorKind::Validation);
    // Here the key is fine and the player id is malformed. An id that is well formed but unknown
    // is no error, as the next test shows.
    ExpectError([&] { Api().LoadPublicData(token, "not an id!", {"k"}); }, ServiceArea::CloudSave,
                ErrorKind::Validation);
    // Only the entry saved at the start is left, so none of the refused private saves was stored
    // even in part.
    EXPECT_EQ(Api().LoadData(token, {}), (std::map<std::string, std::string>{{"Kept", "yes"}}));
}

TEST_F(CloudSaveTest, AnUnknownPlayerHasNoPublicKeys) {
    std::string token = NewPlayer();
    EXPECT_TRUE(Api().LoadPublicData(token, "NoSuchPlayer123", {"lastPlaythrough"}).empty());
}

TEST_F(CloudSaveTest, TooManyRequestsAreRateLimitedPerPlayerUntilTimePasses) {
    // A burst of 3 lets three requests through at once, and after that two more are regained each
    // second.
    Settings().storeBurst = 3;
    Settings().storeRequestsPerSecond = 2;
    std::string busy = NewPlayer();
    std::string calm = NewPlayer();
    // A save, a load and a public load use up the three together, so the kinds of request share
    // one allowance. Reading another player's public data counts against the reader, not the
    // owner.
    Api().SaveData(busy, {{"A", "1"}});
    Api().LoadData(busy, {"A"});
    Api().LoadPublicData(busy, PlayerId(calm), {"A"});
    ExpectError([&] { Api().SaveData(busy, {{"A", "2"}}); }, ServiceArea::CloudSave, ErrorKind::RateLimited);
    ExpectError([&] { Api().LoadData(busy, {"A"}); }, ServiceArea::CloudSave, ErrorKind::RateLimited);
    EXPECT_NO_THROW(Api().SaveData(calm, {{"A", "x"}})) << "another player has its own allowance";
    EXPECT_EQ(Api().LoadData(calm, {"A"}).at("A"), "x");

    Advance(std::chrono::milliseconds(500)); // one request regained at 2 per second
    EXPECT_NO_THROW(Api().SaveData(busy, {{"A", "3"}}));
    ExpectError([&] { Api().LoadData(busy, {"A"}); }, ServiceArea::CloudSave, ErrorKind::RateLimited);
    // Ten seconds regain more than the one request needed here. The value is the 3 saved after the
    // half second, not the refused 2.
    Advance(std::chrono::seconds(10));
    EXPECT_EQ(Api().LoadData(busy, {"A"}).at("A"), "3") << "the refused save changed nothing";
}

TEST_F(CloudSaveTest, TheDefaultLimitsLetBothRankedListsLoadTheirPictures) {
    // Each row of a list reads its player's skin, then its costume: 201 rows,
    // 402 reads at once; the death screen's list follows the menu's soon after.
    std::vector<std::string> shown;
    // Five owners are enough for 201 rows, because the allowance under test is the viewer's. The
    // rows go round them, row 5 reading the first owner again.
    for (int i = 0; i < 5; ++i) {
        std::string token = NewPlayer();
        Api().SavePublicData(token, {{"PlayerSkinOnDeath", "frog_green_" + std::to_string(i)},
                                     {"PlayerCostumeOnDeath", "hat_red_" + std::to_string(i)}});
        shown.push_back(PlayerId(token));
    }
    std::string viewer = NewPlayer();
    Api().LoadData(viewer, {}); // the start's own reads come first
    for (const char* list : {"menu", "death screen"}) {
        SCOPED_TRACE(list);
        for (int row = 0; row < 201; ++row) {
            const std::string& owner = shown[static_cast<std::size_t>(row) % shown.size()];
            ASSERT_NO_THROW(Api().LoadPublicData(viewer, owner, {"PlayerSkinOnDeath"})) << "row " << row;
            ASSERT_NO_THROW(Api().LoadPublicData(viewer, owner, {"PlayerCostumeOnDeath"})) << "row " << row;
        }
        // The second list has to fit into what the first left over plus what three seconds regain.
        Advance(std::chrono::seconds(3));
    }
}

TEST_F(CloudSaveTest, TheDefaultLimitsStopARunawayClient) {
    // A client stuck reading in a loop, 100 requests a frame for ten seconds.
    std::string runaway = NewPlayer();
    std::string other = NewPlayer();
    int passed = 0, refused = 0;
    for (int frame = 0; frame < 600; ++frame) {
        for (int i = 0; i < 100; ++i) {
            try {
                Api().LoadData(runaway, {"A"});
                ++passed;
            } catch (const BackendError& e) {
                // A refusal for another reason would count as rate limiting and hide a real
                // failure, so it ends the test.
                ASSERT_EQ(e.Kind(), ErrorKind::RateLimited) << e.what();
                ++refused;
            }
        }
        // Whole-number division gives 16 milliseconds a frame, so the 600 frames cover 9.6
        // seconds.
        Advance(std::chrono::milliseconds(1000) / 60);
    }
    // Out of 60,000 requests, this holds only while at most 2,857 pass.
    EXPECT_GT(refused, 20 * passed) << passed << " passed";
    EXPECT_NO_THROW(Api().LoadData(other, {"A"})) << "another player keeps its own allowance";
}

TEST_F(CloudSaveTest, AStorageFailureIsTheStoresOwnOtherFailure) {
    // A short wait makes the blocked save give up after 20 milliseconds, which keeps the test
    // quick.
    Settings().databaseBusyTimeout = std::chrono::milliseconds(20);
    Settings().exclusiveDatabase = false; // let another connection in to hold the lock
    std::string token = NewPlayer();
    Api().SaveData(token, {{"A", "1"}});
    // Another connection holds the lock longer than the backend waits for it.
    if (servertest::OnPostgres()) {
        pqxx::connection other(database_->Uri());
        pqxx::work hold(other);
        // This mode conflicts with every other lock on the table, and it is held until the
        // transaction ends. The abort below must come before the last load, which would otherwise
        // be blocked too.
        hold.exec("LOCK TABLE storage IN ACCESS EXCLUSIVE MODE");
        ExpectError([&] { Api().SaveData(token, {{"A", "2"}}); }, ServiceArea::CloudSave, ErrorKind::Failure);
        hold.abort();
    } else {
        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open((dataDir_ / "backend.sqlite3").string().c_str(), &other), SQLITE_OK);
        // BEGIN EXCLUSIVE takes the lock at once and not at the first write. With a busy timeout
        // of 0, this connection fails straight away if it cannot have it.
        ASSERT_EQ(sqlite3_exec(other, "PRAGMA busy_timeout = 0; BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
        ExpectError([&] { Api().SaveData(token, {{"A", "2"}}); }, ServiceArea::CloudSave, ErrorKind::Failure);
        sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(other);
    }
    // The failed save left the old value in place, and the backend works again once the lock is
    // gone.
    EXPECT_EQ(Api().LoadData(token, {"A"}).at("A"), "1");
}

} // namespace
