// The backend's data lives in its storage (the SQLite file, or PostgreSQL):
// closing the program and opening it again finds everything as it was.

#include "BackendFixture.hpp"

#include "server/db/Database.hpp"
#include "server/db/DatabaseError.hpp"
#include "server/db/Schema.hpp"
#include "server/postgres/PostgresSchema.hpp"
#include "server/records/StorageError.hpp"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <thread>
#include <vector>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class PersistenceTest : public BackendFixture {};

// Two players are built up through the public calls, one signed in through a provider and one
// anonymous, and the same facts are read back after the restart. The expected values are worked
// out from the calls before it, so a change to the shop's prices or to the order of the writes
// here also changes what must be checked below.
TEST_F(PersistenceTest, EverythingSurvivesARestart) {
    LocalIdentityProvider apple = Provider(IdentityProvider::Apple);
    apple.SetAccount("apple-account");
    SignInResult alice = Api().SignInWithProvider(IdentityProvider::Apple, *apple.Login().credential);
    SignInResult bob = Api().SignInAnonymously(std::nullopt);
    std::string aliceName = Api().UpdateDisplayName(alice.sessionToken, "Alice");
    Api().SaveData(alice.sessionToken, {{"OverallHighScore", "77"}});
    Api().SavePublicData(alice.sessionToken, {{"PlayerSkinOnDeath", "frog_green_0"}});
    Api().AddPlayerScore(alice.sessionToken, "friday_leaderboard_buckets", 77);
    // The hand-driven clock stands still between the two posts, so their times are equal and
    // cannot by themselves put Alice ahead. The check after the restart therefore needs the
    // posting order to have been stored.
    Api().AddPlayerScore(bob.sessionToken, "friday_leaderboard_buckets", 77); // tie: Alice posted first
    Api().SetBalance(alice.sessionToken, "COIN", 300);
    Api().MakeVirtualPurchase(alice.sessionToken, "BUY_SKIN_3_RED_FROG");
    Api().AddInventoryItem(alice.sessionToken, "WARP_TICKET", std::string("WARP_TICKET"));
    // Signing out before the restart lets the test check that an ended session stays ended, while
    // the resume token still leads back to the same player.
    Api().SignOut(bob.sessionToken);

    Restart();

    EXPECT_EQ(Api().GetPlayerInfo(alice.sessionToken).displayName, aliceName) << "the session token still works";
    ExpectError([&] { Api().GetPlayerInfo(bob.sessionToken); }, ServiceArea::Authentication, ErrorKind::Unauthorized);
    std::string bobAgain = Api().SignInAnonymously(bob.resumeToken).sessionToken;
    EXPECT_EQ(PlayerId(bobAgain), bob.playerId);
    // A newly issued credential for the same account must find the stored link to Alice's player
    // instead of making a second one.
    EXPECT_EQ(Api().SignInWithProvider(IdentityProvider::Apple, *apple.Login().credential).playerId, alice.playerId);

    EXPECT_EQ(Api().LoadData(alice.sessionToken, {"OverallHighScore"}).at("OverallHighScore"), "77");
    EXPECT_EQ(Api().LoadPublicData(bobAgain, alice.playerId, {"PlayerSkinOnDeath"}).at("PlayerSkinOnDeath"),
              "frog_green_0");

    std::vector<LeaderboardEntry> board = Api().GetScores(bobAgain, "friday_leaderboard_buckets", 0, 10).results;
    ASSERT_EQ(board.size(), 2u);
    EXPECT_EQ(board[0].playerId, alice.playerId);
    EXPECT_EQ(board[0].playerName, aliceName);
    EXPECT_EQ(board[1].playerId, bob.playerId);

    // 300 coins were set and the purchase took 200, so 100 must remain. Seeing 300 would mean that
    // the payment was lost, although the skin below was kept.
    EXPECT_EQ(Api().GetBalances(alice.sessionToken)[0].balance, 100);
    InventoryPage items = Api().GetInventory(alice.sessionToken);
    ASSERT_EQ(items.items.size(), 2u);
    EXPECT_EQ(items.items[0].itemId, "SKIN_3_RED_FROG");
    EXPECT_EQ(items.items[1].instanceId, "WARP_TICKET");
    // The instance id from before the restart is still taken, so the same request now gets the
    // suffix -2 instead of replacing the stored item.
    EXPECT_EQ(Api().AddInventoryItem(alice.sessionToken, "WARP_TICKET", std::string("WARP_TICKET")).instanceId,
              "WARP_TICKET-2");
}

TEST_F(PersistenceTest, ASignedTokenNeedsTheSameKeyAfterARestart) {
    SignInResult s = Api().SignInAnonymously(std::nullopt);
    // Settings hands out a reference to the fixture's own settings and fills them in only once, so
    // this change is still there when Restart builds the next backend from them.
    Settings().sessionSigningKey = "a-rotated-key";
    Restart();
    ExpectError([&] { Api().GetPlayerInfo(s.sessionToken); }, ServiceArea::Authentication, ErrorKind::Unauthorized);
    EXPECT_EQ(Api().SignInAnonymously(s.resumeToken).playerId, s.playerId) << "the device still comes back";
}

// The version is raised by one behind the backend's back, on whichever storage the run uses, and
// the next open must refuse it. Each storage has its own error type for this: StorageError on
// PostgreSQL, DatabaseError on the SQLite file.
TEST_F(PersistenceTest, TheSchemaIsVersionedAndANewerFileIsRefused) {
    Api();
    Close();
    if (servertest::OnPostgres()) {
        // Numbered as the file's: one version number means the same records in both.
        {
            pqxx::connection c(database_->Uri());
            EXPECT_EQ(PostgresSchema::StoredVersion(c), Schema::CurrentVersion());
            EXPECT_EQ(PostgresSchema::CurrentVersion(), Schema::CurrentVersion());
            PostgresSchema::Migrate(c); // already current: nothing to do, nothing lost
            // A nontransaction commits the statement at once, so the raised version is stored
            // before the connection closes and the restart reads it.
            pqxx::nontransaction(c).exec("UPDATE schema_version SET version = version + 1");
        }
        EXPECT_THROW(Restart(), StorageError);
        return;
    }
    {
        // The file can be opened directly only because the backend was closed first. The inner
        // scope closes this connection again before Restart needs the file.
        Database db((dataDir_ / "backend.sqlite3").string());
        EXPECT_EQ(Schema::StoredVersion(db), Schema::CurrentVersion());
        Schema::Migrate(db); // already current: nothing to do, nothing lost
        auto q = db.Prepare("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = 'players'");
        ASSERT_TRUE(q->Step());
        EXPECT_EQ(q->Int(0), 1);
    }
    // One good open in between shows that the repeated migration left a usable file, so the
    // refusal at the end comes from the raised version alone.
    Restart();
    Close();
    {
        Database db((dataDir_ / "backend.sqlite3").string());
        db.Execute("UPDATE schema_version SET version = version + 1");
    }
    EXPECT_THROW(Restart(), DatabaseError);
}

// The game's start moves a damaged backend file aside and starts afresh: only
// a file that no retry opens may count as damaged, never a busy or a newer one.
TEST_F(PersistenceTest, AnOpenErrorSaysWhetherTheFileIsDamaged) {
    SKIP_UNLESS_SQLITE();
    const std::filesystem::path file = dataDir_ / "backend.sqlite3";
    // Each case spoils the file, so the next one needs a new one. The order matters: the backend
    // must let go of the file before the folder is removed, and must be closed again after the
    // sign-in so that the case can change the file. On the first round there is no folder yet, and
    // remove_all accepts that.
    auto freshFile = [&] {
        Close();
        std::filesystem::remove_all(dataDir_);
        Api().SignInAnonymously(std::nullopt);
        Close();
    };
    // Opens a backend only to learn how it fails, and closes it at once if it opens. An exception
    // of another type is not caught here and fails the test.
    auto openError = [](const server::BackendSettings& settings) -> std::optional<DatabaseError> {
        try {
            server::Backend backend{settings};
        } catch (const DatabaseError& e) {
            return e;
        }
        return std::nullopt;
    };
    struct Case {
        const char* name;
        std::function<void()> spoil;
        bool damaged;
    };
    const std::vector<Case> cases = {
        {"overwritten with other bytes", [&] {
             std::ofstream out(file, std::ios::binary | std::ios::trunc);
             // The first byte written is 11, which is not the S that begins the header of an
             // SQLite file, so the content cannot pass for a database.
             for (int i = 0; i < 20000; ++i) out.put(static_cast<char>(i * 37 + 11));
         }, true},
        {"cut short", [&] { std::filesystem::resize_file(file, 3000); }, true},
        {"of a newer schema", [&] {
             // The file stays a well-formed database and only its version number is too high, so
             // it must be refused without being called damaged.
             Database db(file.string());
             db.Execute("UPDATE schema_version SET version = version + 1");
         }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        freshFile();
        c.spoil();
        std::optional<DatabaseError> error = openError(Settings());
        ASSERT_TRUE(error) << "the backend opened";
        EXPECT_EQ(error->FileIsDamaged(), c.damaged) << error->what();
    }
    // Held by a running backend: busy, not damaged.
    freshFile();
    Api();
    // A copy, so the short timeout applies to the second backend only. With 20 ms, the test does
    // not wait long for a file that stays held.
    server::BackendSettings second = Settings();
    second.databaseBusyTimeout = std::chrono::milliseconds(20);
    std::optional<DatabaseError> busy = openError(second);
    ASSERT_TRUE(busy) << "a second backend opened the held file";
    EXPECT_FALSE(busy->FileIsDamaged()) << busy->what();
}

TEST_F(PersistenceTest, AnInMemoryBackendStartsEmptyEachTime) {
    SKIP_UNLESS_SQLITE();
    // SQLite keeps a database of this name in memory only, so it ends with the connection. The
    // name must be set before the first Api call, which opens the backend.
    Settings().dataDir = ":memory:";
    SignInResult s = Api().SignInAnonymously(std::nullopt);
    Restart();
    // The resume token means nothing to the new, empty database, so the sign-in makes a player
    // instead of failing.
    EXPECT_TRUE(Api().SignInAnonymously(s.resumeToken).createdPlayer);
    EXPECT_FALSE(std::filesystem::exists(dataDir_));
}

TEST_F(PersistenceTest, BrokenSettingsStopTheStart) {
    Settings().leaderboardsFile = dataDir_ / "missing.json";
    EXPECT_THROW(Open(), std::runtime_error);
    // The good board file is put back so that the second failure can come only from the signing
    // key.
    Settings().leaderboardsFile = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/leaderboards.json";
    Settings().sessionSigningKey = "";
    EXPECT_THROW(Open(), std::runtime_error);
}

} // namespace

namespace {

TEST_F(PersistenceTest, ASecondBackendOnTheSameFileIsRefusedWhileTheFirstRuns) {
    SKIP_UNLESS_SQLITE(); // several servers share one PostgreSQL: SharedStorageTest
    // Checkpoints inside writes (SQLite's exclusive mode holds the file) or on
    // a thread of their own (a lock file beside it holds the file).
    for (std::chrono::milliseconds checkpoints : {std::chrono::milliseconds(0), std::chrono::milliseconds(20)}) {
        SCOPED_TRACE(checkpoints.count());
        // This takes effect because no backend is open at this point: the Close at the end of each
        // round makes the next Api call open one with the new interval.
        Settings().backgroundCheckpointInterval = checkpoints;
        Api().SignInAnonymously(std::nullopt);
        server::BackendSettings second = Settings();
        second.databaseBusyTimeout = std::chrono::milliseconds(20);
        EXPECT_THROW(server::Backend{second}, DatabaseError);
        Close();
        // The temporary backend is gone at the end of the statement, so it does not hold the file
        // when the next round opens it.
        EXPECT_NO_THROW(server::Backend{second}) << "free again once the first has closed";
    }
}

TEST_F(PersistenceTest, BackgroundCheckpointsFoldTheLogIntoTheFileBetweenWrites) {
    SKIP_UNLESS_SQLITE();
    Settings().backgroundCheckpointInterval = std::chrono::milliseconds(20);
    Settings().storeBurst = 1000;
    std::string token = NewPlayer();
    // Far less than a write would fold in by itself: only the checkpoint thread moves it.
    const std::string value(100 * 1024, 'x');
    for (int i = 0; i < 40; ++i) Api().SaveData(token, {{"k" + std::to_string(i), value}});
    const std::filesystem::path file = dataDir_ / "backend.sqlite3";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The checkpoint thread works in real time, so the wait uses the steady clock and not the
    // fixture's. The deadline turns a checkpoint that never comes into a failed check below
    // instead of an endless loop.
    while (std::filesystem::file_size(file) < 40 * value.size() && std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // 40 values of 102,400 bytes make 4,096,000 bytes that must be in the main file. This is
    // checked while the backend is still open, because closing the last connection normally folds
    // SQLite's log in as well and would hide an idle checkpoint thread.
    EXPECT_GE(std::filesystem::file_size(file), 40 * value.size());
    Restart();
    EXPECT_EQ(Api().LoadData(token, {"k39"}).at("k39"), value);
}

} // namespace
