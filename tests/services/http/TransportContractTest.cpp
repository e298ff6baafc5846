// What every transport promises the game: the same answers, the same typed
// failures, completion on a later frame. Each test runs through the
// in-process transport and through HTTP to the same backend.

#include "../TransportsFixture.hpp"

#include "server/auth/LocalIdentityProvider.hpp"
#include "server/time/IsoTime.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/cloudcode/CloudCodeException.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

using namespace services;
using servicestest::Is;
using servicestest::MessageOf;
using servicestest::TransportKind;

namespace {

// Adds nothing to the fixture; it gives these tests a suite name of their own, which the
// instantiation below refers to.
class TransportContractTest : public servicestest::TransportsFixture {};

// A further transport is held to the whole contract by adding its kind to this list. The name
// generator labels each run, so a failure shows which transport broke.
INSTANTIATE_TEST_SUITE_P(Transports, TransportContractTest,
                         ::testing::Values(TransportKind::InProcess, TransportKind::Http), servicestest::TransportName);

TEST_P(TransportContractTest, CallsCompleteOnALaterFrameAndNeedTheServicesStarted) {
    ServiceSuite& device = NewDevice();
    // Called before Initialize on purpose. The refusal does not throw here: it arrives through the
    // task, on a later frame like any other answer.
    engine::Task<void> early = device.Authentication().SignInAnonymously();
    EXPECT_FALSE(early.IsCompleted());
    std::exception_ptr error = FailureOf(early);
    ASSERT_TRUE(Is<RequestFailedException>(error));
    try {
        std::rethrow_exception(error);
    } catch (const RequestFailedException& e) {
        EXPECT_EQ(e.ErrorCode(), RequestFailedException::ServicesNotInitialized);
    }

    Await(device.Initialize());
    engine::Task<void> signIn = device.Authentication().SignInAnonymously();
    EXPECT_FALSE(signIn.IsCompleted()) << "never inside the call that started it";
    EXPECT_GE(FramesUntilDone(signIn), 1);
    signIn.Result();
    EXPECT_TRUE(device.Authentication().IsSignedIn());
    EXPECT_FALSE(device.Authentication().PlayerId().empty());
    EXPECT_TRUE(device.Authentication().SessionTokenExists());
}

TEST_P(TransportContractTest, CloudSaveKeepsPrivateAndPublicApart) {
    ServiceSuite& me = SignedInDevice();
    ServiceSuite& other = SignedInDevice();
    // An empty string is a stored value like any other. The load below returns "Empty" with its
    // empty text but leaves "Missing" out of the map, so callers can tell the two apart.
    Await(me.CloudSave().Save({{"PlayerName", "Frog"}, {"Empty", ""}}));
    Await(me.CloudSave().SavePublic({{"lastPlaythrough", "{\"x\":1}"}}));
    std::map<std::string, std::string> loaded = Await(me.CloudSave().Load({"PlayerName", "Empty", "Missing"}));
    EXPECT_EQ(loaded, (std::map<std::string, std::string>{{"PlayerName", "Frog"}, {"Empty", ""}}));
    Await(me.CloudSave().Delete("PlayerName"));
    EXPECT_FALSE(Await(me.CloudSave().Load({})).contains("PlayerName"));

    const std::string myId = me.Authentication().PlayerId();
    EXPECT_EQ(Await(other.CloudSave().LoadPublic(myId, {"lastPlaythrough"})).at("lastPlaythrough"), "{\"x\":1}");
    // Asking for a key that the other player holds only privately gives an empty map, not a
    // failure.
    EXPECT_TRUE(Await(other.CloudSave().LoadPublic(myId, {"Empty"})).empty()) << "private stays private";

    std::set<std::string> tooMany;
    // The loop runs up to and including the limit, which makes one key too many: with a limit of 3
    // it would insert k0 to k3, four keys.
    for (std::size_t i = 0; i <= settings.storeMaxKeysPerCall; ++i) tooMany.insert("k" + std::to_string(i));
    EXPECT_TRUE(Is<CloudSaveValidationException>(FailureOf(me.CloudSave().Load(tooMany))));
}

TEST_P(TransportContractTest, OnePlayersScoreIsOnTheBoardAnotherReads) {
    const std::string board = "friday_leaderboard_buckets";
    ServiceSuite& first = SignedInDevice();
    ServiceSuite& second = SignedInDevice();
    // Asked before this player has posted anything. A missing entry is a typed failure with its
    // own reason, not a score of zero, and the unknown board at the end of the test must give a
    // different reason.
    std::exception_ptr none = FailureOf(second.Leaderboards().GetPlayerScore(board));
    ASSERT_TRUE(Is<LeaderboardsException>(none));
    try {
        std::rethrow_exception(none);
    } catch (const LeaderboardsException& e) {
        EXPECT_EQ(e.Reason(), LeaderboardsErrorReason::EntryNotFound);
        EXPECT_NE(std::string(e.what()).find("Leaderboard entry could not be found"), std::string::npos);
    }
    // The name is set before the scores are read, because the page is expected to carry it along
    // with the entry.
    Await(first.Authentication().UpdatePlayerName("Hopper"));
    EXPECT_EQ(Await(first.Leaderboards().AddPlayerScore(board, 42.5)).Score, 42.5);
    Await(second.Leaderboards().AddPlayerScore(board, 7));

    // The page is read by the second player, so the first player's entry must have come through
    // the backend. With 42.5 against 7 the first player leads.
    LeaderboardScoresPage page = Await(second.Leaderboards().GetScores(board, 0, 10));
    ASSERT_EQ(page.Total, 2);
    EXPECT_EQ(page.Results[0].PlayerId, first.Authentication().PlayerId());
    EXPECT_EQ(page.Results[0].Score, 42.5);
    ASSERT_TRUE(page.Results[0].PlayerName);
    // A prefix check: rfind starting at position 0 can only match at the very start. The digits
    // after the # are left open because the test does not choose them.
    EXPECT_EQ(page.Results[0].PlayerName->rfind("Hopper#", 0), 0u);
    // One neighbour on each side is asked for, but the second player is last. Only the leader
    // above and the player's own entry come back, two rather than three, and ranks count from
    // zero, so the player's own rank is 1.
    std::vector<LeaderboardEntry> around = Await(second.Leaderboards().GetPlayerRange(board, 1));
    ASSERT_EQ(around.size(), 2u);
    EXPECT_EQ(around[1].Rank, 1);

    std::exception_ptr unknown = FailureOf(first.Leaderboards().GetScores("no_such_board", 0, 10));
    ASSERT_TRUE(Is<LeaderboardsException>(unknown));
    try {
        std::rethrow_exception(unknown);
    } catch (const LeaderboardsException& e) {
        EXPECT_EQ(e.Reason(), LeaderboardsErrorReason::LeaderboardNotFound);
    }
}

TEST_P(TransportContractTest, AFinishedDayIsReadFromItsOwnWeek) {
    const std::string board = "friday_leaderboard_buckets";
    // The clock is fixed before the score is posted, since the period a score belongs to follows
    // from the backend's time.
    Backend().Clock().SetFixed(*server::IsoTime::Parse("2025-01-31T10:00:00Z")); // a Friday
    ServiceSuite& me = SignedInDevice();
    Await(me.Leaderboards().AddPlayerScore(board, 30));
    const auto friday = std::chrono::sys_days{std::chrono::year{2025} / 1 / 31};

    // This is 6 days and 23 hours after the first post, yet already a new period: periods do not
    // run seven full days from a player's score.
    Backend().Clock().SetFixed(*server::IsoTime::Parse("2025-02-07T09:00:00Z")); // the next Friday's period
    Await(me.Leaderboards().AddPlayerScore(board, 5));
    // The current period knows only the new score: 5, neither the earlier 30 nor a sum of 35.
    EXPECT_EQ(Await(me.Leaderboards().GetPlayerScore(board)).Score, 5);
    LeaderboardEntry past = Await(me.Leaderboards().GetPlayerScoreInPeriod(board, friday));
    EXPECT_EQ(past.Score, 30);
    EXPECT_EQ(past.Rank, 0);

    // One week earlier is 2025-01-24, before the player's first score. A period without an entry
    // fails instead of falling back to a neighbouring one.
    std::exception_ptr none =
        FailureOf(me.Leaderboards().GetPlayerScoreInPeriod(board, friday - std::chrono::days{7}));
    ASSERT_TRUE(Is<LeaderboardsException>(none));
}

TEST_P(TransportContractTest, EconomyRefusalsKeepTheirReason) {
    ServiceSuite& me = SignedInDevice();
    // The currency and purchase lists below are read directly, without a task to wait for, so the
    // configuration is synced first.
    Await(me.Economy().SyncConfiguration());
    ASSERT_FALSE(me.Economy().GetCurrencies().empty());
    ASSERT_FALSE(me.Economy().GetVirtualPurchases().empty());
    const VirtualPurchaseDefinition purchase = me.Economy().GetVirtualPurchases().front();
    // Every balance is brought to zero, so that a purchase priced in currency cannot be afforded
    // whatever a new player starts with.
    for (const PlayerBalance& b : Await(me.Economy().GetBalances())) Await(me.Economy().SetBalance(b.CurrencyId, 0));

    // The call is kept as a function so that each purchase starts inside the loop, under its own
    // trace, and not while the table is being built. The functions capture by reference and must
    // not outlive this test.
    struct Case {
        const char* name;
        std::function<engine::Task<MakeVirtualPurchaseResult>()> call;
        EconomyExceptionReason reason;
    };
    // The reason expected for the second case follows the first cost of whichever purchase the
    // configuration lists first: a currency cost lacks balance, any other kind lacks items. This
    // relies on that purchase having at least one cost.
    const std::vector<Case> cases = {
        {"unknown purchase", [&] { return me.Economy().MakeVirtualPurchase("NO_SUCH_PURCHASE"); },
         EconomyExceptionReason::VirtualPurchaseNotFound},
        {"too poor", [&] { return me.Economy().MakeVirtualPurchase(purchase.Id); },
         purchase.Costs.front().Kind == ResourceKind::Currency ? EconomyExceptionReason::InsufficientBalance
                                                                : EconomyExceptionReason::InsufficientItems},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::exception_ptr error = FailureOf(c.call());
        ASSERT_TRUE(Is<EconomyException>(error)) << MessageOf(error);
        try {
            std::rethrow_exception(error);
        } catch (const EconomyException& e) {
            EXPECT_EQ(e.Reason(), c.reason);
        }
    }
    EXPECT_TRUE(Is<EconomyException>(FailureOf(me.Economy().SetBalance("COIN", -1))));
    PlayersInventoryItem added = Await(me.Economy().AddInventoryItem("SKIN_3_RED_FROG"));
    InventoryPage page = Await(me.Economy().GetInventory());
    // Exactly one item also shows that the refused purchases above granted nothing.
    ASSERT_EQ(page.Items.size(), 1u);
    EXPECT_EQ(page.Items[0].PlayersInventoryItemId, added.PlayersInventoryItemId);
}

TEST_P(TransportContractTest, SignedOutAndUnknownFunctionsFailAsTheirKind) {
    ServiceSuite& me = SignedInDevice();
    nlohmann::json time = Await(me.CloudCode().CallEndpoint("ReturnServerTime", nlohmann::json::object()));
    EXPECT_TRUE(server::IsoTime::Parse(time.at("serverDateTime").get<std::string>()));
    // A function the backend does not know fails as a Cloud Code exception, while the signed-out
    // call further down fails as a general request failure with the Unauthorized code.
    EXPECT_TRUE(Is<CloudCodeException>(FailureOf(me.CloudCode().CallEndpoint("NoSuchFunction", {}))));

    me.Authentication().SignOut();
    EXPECT_FALSE(me.Authentication().IsSignedIn());
    std::exception_ptr error = FailureOf(me.CloudSave().Load({"a"}));
    ASSERT_TRUE(Is<RequestFailedException>(error));
    try {
        std::rethrow_exception(error);
    } catch (const RequestFailedException& e) {
        EXPECT_EQ(e.ErrorCode(), RequestFailedException::Unauthorized);
    }
}

TEST_P(TransportContractTest, TheStoredSignInComesBackAsTheSamePlayer) {
    ServiceSuite& me = SignedInDevice();
    const std::string id = me.Authentication().PlayerId();
    // Called without an argument, SignOut ends the session but keeps the stored sign-in, and the
    // next anonymous sign-in picks that up instead of creating a player.
    me.Authentication().SignOut();
    Await(me.Authentication().SignInAnonymously());
    EXPECT_EQ(me.Authentication().PlayerId(), id);
    EXPECT_TRUE(Is<AuthenticationException>(FailureOf(me.Authentication().SignInAnonymously())))
        << "already signed in";
}

TEST_P(TransportContractTest, ProviderCodesAreVerifiedByTheBackend) {
    server::LocalIdentityProvider google(server::IdentityProvider::GooglePlayGames, settings.googlePlayGamesKey);
    google.SetAccount("g-account-1");
    // Both providers name the same account and differ only in their key, so the key alone can
    // explain why one credential is refused and the other accepted.
    server::LocalIdentityProvider forger(server::IdentityProvider::GooglePlayGames, "not-the-backend-key");
    forger.SetAccount("g-account-1");

    ServiceSuite& me = SignedInDevice();
    Await(me.Authentication().LinkWithGooglePlayGames(*google.Login().credential));
    const std::string id = me.Authentication().PlayerId();
    ServiceSuite& other = NewDevice();
    Await(other.Initialize());
    // The forged attempt comes first, while the device is signed out. It must leave the device
    // that way, because a sign-in on a signed-in device is refused and the genuine one below would
    // then fail.
    std::exception_ptr forged = FailureOf(other.Authentication().SignInWithGooglePlayGames(*forger.Login().credential));
    ASSERT_TRUE(Is<AuthenticationException>(forged)) << MessageOf(forged);
    Await(other.Authentication().SignInWithGooglePlayGames(*google.Login().credential));
    EXPECT_EQ(other.Authentication().PlayerId(), id);
}

TEST_P(TransportContractTest, AWriteSentAgainUnderItsIdActsOnce) {
    ServiceSuite& me = SignedInDevice();
    const std::string board = "friday_leaderboard_buckets";
    Await(me.CloudSave().Save({{"totalCollectedScore", "10"}}, "xp-1"));
    // The same id with another value: the call succeeds but changes nothing, so 10 stays. The
    // differing values here and in the scores below are what reveal a second write.
    Await(me.CloudSave().Save({{"totalCollectedScore", "20"}}, "xp-1"));
    EXPECT_EQ(Await(me.CloudSave().Load({"totalCollectedScore"})).at("totalCollectedScore"), "10");
    EXPECT_EQ(Await(me.Leaderboards().AddPlayerScore(board, 4, "post-1")).Score, 4);
    // The repeat is answered with the result of the first post, 4, and not with the 9 it carries.
    EXPECT_EQ(Await(me.Leaderboards().AddPlayerScore(board, 9, "post-1")).Score, 4);
    const PlayersInventoryItem first = Await(me.Economy().AddInventoryItem("REPLACE_AD", std::string("REPLACE_AD"), "grant-1"));
    const PlayersInventoryItem again = Await(me.Economy().AddInventoryItem("REPLACE_AD", std::string("REPLACE_AD"), "grant-1"));
    EXPECT_EQ(again.PlayersInventoryItemId, first.PlayersInventoryItemId);
    EXPECT_EQ(Await(me.Economy().GetInventory()).Items.size(), 1u);
    // Calls without an id of their own each get one: both act.
    Await(me.Economy().AddInventoryItem("REPLACE_AD"));
    // One item from the shared id and two from the calls without one make three.
    Await(me.Economy().AddInventoryItem("REPLACE_AD"));
    EXPECT_EQ(Await(me.Economy().GetInventory()).Items.size(), 3u);
}

TEST_P(TransportContractTest, ABalanceWriteWithAnOldReadingIsRefused) {
    ServiceSuite& me = SignedInDevice();
    Await(me.Economy().SetBalance("COIN", 50));
    // The third argument is the balance the caller believes is current. It says 40 while the
    // backend holds 50, so the write is refused as a conflict.
    std::exception_ptr stale = FailureOf(me.Economy().SetBalance("COIN", 85, 40, "coins-1"));
    ASSERT_TRUE(Is<EconomyException>(stale)) << MessageOf(stale);
    try {
        std::rethrow_exception(stale);
    } catch (const EconomyException& e) {
        EXPECT_EQ(e.Reason(), EconomyExceptionReason::Conflict);
    }
    // The refused write did not use up its id: sent again under "coins-1" with the right reading
    // of 50, it acts.
    EXPECT_EQ(Await(me.Economy().SetBalance("COIN", 85, 50, "coins-1")).Balance, 85);
    // Now the id has been used, so the call gets the earlier 85 back even though its reading of 85
    // is correct, and 120 is not written.
    EXPECT_EQ(Await(me.Economy().SetBalance("COIN", 120, 85, "coins-1")).Balance, 85) << "answered, not acted";
    // Relies on COIN being the first balance in the list.
    EXPECT_EQ(Await(me.Economy().GetBalances()).at(0).Balance, 85);
}

} // namespace
