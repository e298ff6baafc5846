// A mutating request's id: the first call acts, a repeat answers the first
// answer and acts no more, across a restart; a failed call is not remembered;
// an id is the player's own, kept for one operation, and forgotten after its
// lifetime. The balance's write lock refuses a write made from an old reading.

#include "../BackendFixture.hpp"

#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <thread>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

// Reads what a player holds through the same token calls a client makes, so a check sees stored
// state and not a call's answer. The readers are public because the lambdas in kOperations call
// them from outside the class.
class RememberedRequestsTest : public BackendFixture {
public:
    std::int64_t Coins(const std::string& token) {
        for (const CurrencyBalance& b : Api().GetBalances(token)) {
            if (b.currencyId == "COIN") return b.balance;
        }
        // No COIN entry gives -1, which keeps a missing balance apart from a real balance of 0.
        return -1;
    }
    // A multiset keeps duplicates, so an item granted twice counts as 2. One call is made and no
    // further page is followed, which is enough for the few items these tests grant.
    std::multiset<std::string> Items(const std::string& token) {
        std::multiset<std::string> items;
        for (const auto& i : Api().GetInventory(token, std::nullopt, 100).items) items.insert(i.itemId);
        return items;
    }
    std::optional<std::string> Stored(const std::string& token, const std::string& key) {
        auto data = Api().LoadData(token, {key});
        auto it = data.find(key);
        return it == data.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

/// One mutating operation: `act` makes its call with the id (`n` counts the
/// calls, so a repeat asks for something else than the first), answering a
/// text of what came back; `effect` reads what the player holds.
struct Operation {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits or underscores.
    const char* name;
    std::function<std::string(Backend&, const std::string& token, const std::string& id, int n)> act;
    // Both functions are handed the backend on each call instead of capturing it, since the test
    // restarts it between calls.
    std::function<std::string(RememberedRequestsTest&, Backend&, const std::string& token)> effect;
};

// The test calls each entry with n of 1, then 2 and 3 under the same id. SetBalance, for example,
// asks for 100, then 200, then 300: a repeat that acted would leave 200 where 100 is expected.
const Operation kOperations[] = {
    {"SaveData",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         b.SaveData(t, {{"k", std::to_string(n)}}, id);
         // The call answers nothing, so the empty texts match every time and the effect alone
         // tells whether a repeat wrote: the key would read 2 instead of 1.
         return std::string();
     },
     [](RememberedRequestsTest& test, Backend&, const std::string& t) { return test.Stored(t, "k").value_or("-"); }},
    {"SavePublicData",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         b.SavePublicData(t, {{"p", std::to_string(n)}}, id);
         return std::string();
     },
     [](RememberedRequestsTest&, Backend& b, const std::string& t) {
         auto data = b.LoadPublicData(t, b.GetPlayerInfo(t).playerId, {"p"});
         return data.contains("p") ? data.at("p") : std::string("-");
     }},
    {"AddPlayerScore",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         // Scores rise with n, 10 then 20, because the board keeps a player's better score: a
         // lower repeat would leave the board unchanged even if it had been posted.
         return std::to_string(b.AddPlayerScore(t, "friday_leaderboard_buckets", 10.0 * n, id).score);
     },
     [](RememberedRequestsTest&, Backend& b, const std::string& t) {
         return std::to_string(b.GetPlayerScore(t, "friday_leaderboard_buckets").score);
     }},
    {"SetBalance",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         return std::to_string(b.SetBalance(t, "COIN", 100 * n, std::nullopt, id).balance);
     },
     [](RememberedRequestsTest& test, Backend&, const std::string& t) { return std::to_string(test.Coins(t)); }},
    {"AddInventoryItem",
     [](Backend& b, const std::string& t, const std::string& id, int) {
         return b.AddInventoryItem(t, "REPLACE_AD", std::string("REPLACE_AD"), id).instanceId;
     },
     [](RememberedRequestsTest& test, Backend&, const std::string& t) {
         return std::to_string(test.Items(t).count("REPLACE_AD"));
     }},
    {"DeleteInventoryItem",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         // Set-up for the first call only, and without the id, so that the id belongs to the
         // delete alone. From n of 2 on the instance is already gone, and the repeat must still
         // succeed.
         if (n == 1) b.AddInventoryItem(t, "REPLACE_AD", std::string("ONE"));
         b.DeleteInventoryItem(t, "ONE", id);
         return std::string();
     },
     [](RememberedRequestsTest& test, Backend&, const std::string& t) {
         return std::to_string(test.Items(t).count("REPLACE_AD"));
     }},
    {"MakeVirtualPurchase",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         // The purchase costs 100, so 500 leaves enough for the repeats too. The first leaves 400
         // coins and one item; a repeat that acted would leave 300 and two, and could not go
         // unnoticed for want of coins.
         if (n == 1) b.SetBalance(t, "COIN", 500);
         PurchaseResult r = b.MakeVirtualPurchase(t, "BUY_REPLACE_AD", id);
         // The instance id is compared because the item id would be the same for a second
         // purchase.
         return r.inventoryRewards.at(0).instanceIds.at(0);
     },
     [](RememberedRequestsTest& test, Backend&, const std::string& t) {
         return std::to_string(test.Coins(t)) + " coins, " + std::to_string(test.Items(t).count("REPLACE_AD"));
     }},
    {"UpdateDisplayName",
     [](Backend& b, const std::string& t, const std::string& id, int n) {
         // Later calls ask for another name, so a repeat that acted would show in the answer as
         // well as in the stored name.
         return b.UpdateDisplayName(t, n == 1 ? "Hopper" : "Leaper", id);
     },
     [](RememberedRequestsTest&, Backend& b, const std::string& t) {
         return b.GetPlayerInfo(t).displayName.value_or("-");
     }},
};

// Derives from the fixture so that the test can pass itself to an entry's effect function.
class EveryMutatingCall : public RememberedRequestsTest, public ::testing::WithParamInterface<Operation> {};

TEST_P(EveryMutatingCall, ActsOncePerIdAndAnswersARepeatWithTheFirstAnswer) {
    const Operation& op = GetParam();
    const std::string token = NewPlayer();
    const std::string first = op.act(Api(), token, "req-1", 1);
    // Taken after the first call and before any repeat. The later readings are held against it, so
    // an entry needs no expected value of its own.
    const std::string effect = op.effect(*this, Api(), token);

    EXPECT_EQ(op.act(Api(), token, "req-1", 2), first);
    EXPECT_EQ(op.effect(*this, Api(), token), effect) << "a repeat acts no more";
    Restart();
    EXPECT_EQ(op.act(Api(), token, "req-1", 3), first) << "remembered across a restart";
    EXPECT_EQ(op.effect(*this, Api(), token), effect);
}

INSTANTIATE_TEST_SUITE_P(Operations, EveryMutatingCall, ::testing::ValuesIn(kOperations),
                         [](const auto& info) { return std::string(info.param.name); });

// Two threads per player send the same 60 ids, 12 threads in all, so either copy may be the one
// that acts.
TEST_F(RememberedRequestsTest, AnIdSentFromTwoThreadsAtOnceActsOnceInABatchOfPosts) {
    // A device's retry racing its first attempt, for many players at once:
    // the posts share batches, and each id still acts once with one answer.
    Settings().backgroundCheckpointInterval = std::chrono::milliseconds(20); // a server's set-up
    constexpr int Players = 6;
    constexpr int Posts = 60;
    std::vector<std::string> tokens;
    for (int p = 0; p < Players; ++p) tokens.push_back(NewPlayer());
    std::mutex mutex;
    // Keyed by player and post number, so the answers of both copies meet in one list whichever
    // came first.
    std::map<std::pair<int, int>, std::vector<LeaderboardEntry>> answers;
    std::vector<std::thread> threads;
    for (int p = 0; p < Players; ++p) {
        for (int copy = 0; copy < 2; ++copy) {
            // The player and copy numbers are captured by value because the loops change them
            // while the thread runs. The rest is shared by reference and outlives the threads,
            // which are joined below.
            threads.emplace_back([&, p, copy] {
                // Each copy waits for post i before sending i + 1, so a post is settled before a
                // later one arrives and scores only rise. Post 7 asks for 14 or 15, above anything
                // from post 6. The ids are the same for all players, as an id counts per player.
                for (int i = 0; i < Posts; ++i) {
                    // The copies ask for different scores: the one that acts shows.
                    LeaderboardEntry e = Api().AddPlayerScore(tokens[std::size_t(p)], "friday_leaderboard_buckets",
                                                              2 * i + copy, "post-" + std::to_string(i));
                    // Locked only after the call has returned, so the posts themselves still race.
                    std::lock_guard lock(mutex);
                    answers[{p, i}].push_back(e);
                }
            });
        }
    }
    for (std::thread& t : threads) t.join();
    for (const auto& [at, pair] : answers) {
        ASSERT_EQ(pair.size(), 2u);
        // Score, rank and time must all agree. Other players post between the two copies, so a
        // rank worked out afresh for the repeat could differ from the first answer.
        EXPECT_EQ(pair[0].score, pair[1].score) << "player " << at.first << " post " << at.second;
        EXPECT_EQ(pair[0].rank, pair[1].rank) << "player " << at.first << " post " << at.second;
        EXPECT_EQ(pair[0].updatedAt, pair[1].updatedAt);
        EXPECT_TRUE(pair[0].score == 2 * at.second || pair[0].score == 2 * at.second + 1) << pair[0].score;
    }
    Restart();
    for (int p = 0; p < Players; ++p) {
        // Post 59 asked for 118 or 119, the player's highest, so the board must hold exactly the
        // score that was answered, also after the restart.
        const double last = answers[std::make_pair(p, Posts - 1)][0].score;
        EXPECT_EQ(Api().GetPlayerScore(tokens[std::size_t(p)], "friday_leaderboard_buckets").score, last);
    }
}

// The second delete stands for a retry that arrives late, after the key was saved again. Acting on
// it would lose the new value 2.
TEST_F(RememberedRequestsTest, ARepeatedDeleteLeavesAKeySavedSinceInPlace) {
    const std::string token = NewPlayer();
    Api().SaveData(token, {{"k", "1"}});
    Api().DeleteData(token, "k", "del-1");
    Api().SaveData(token, {{"k", "2"}});
    Api().DeleteData(token, "k", "del-1");
    EXPECT_EQ(Stored(token, "k"), "2");
}

// The two calls are identical, so nothing but an id could mark the second as a repeat.
TEST_F(RememberedRequestsTest, ACallWithoutAnIdActsEveryTime) {
    const std::string token = NewPlayer();
    Api().AddInventoryItem(token, "REPLACE_AD");
    Api().AddInventoryItem(token, "REPLACE_AD");
    EXPECT_EQ(Items(token).count("REPLACE_AD"), 2u);
}

TEST_F(RememberedRequestsTest, AFailedCallIsNotRememberedSoItsRepeatTriesAgain) {
    const std::string token = NewPlayer();
    // A new player cannot pay, so the purchase is refused. Had the refusal been kept under buy-1,
    // the call below would fail again although the coins are there by then.
    ExpectError([&] { Api().MakeVirtualPurchase(token, "BUY_REPLACE_AD", "buy-1"); }, ServiceArea::Economy,
                ErrorKind::Refused);
    Api().SetBalance(token, "COIN", 100);
    Api().MakeVirtualPurchase(token, "BUY_REPLACE_AD", "buy-1");
    // The 100 coins were exactly the price: 0 left and one item show that the retry acted once.
    EXPECT_EQ(Coins(token), 0);
    EXPECT_EQ(Items(token).count("REPLACE_AD"), 1u);
}

TEST_F(RememberedRequestsTest, AnIdIsThePlayersOwnAndKeptForOneOperation) {
    const std::string me = NewPlayer();
    const std::string other = NewPlayer();
    Api().SetBalance(me, "COIN", 10, std::nullopt, "same");
    Api().SetBalance(other, "COIN", 20, std::nullopt, "same");
    EXPECT_EQ(Coins(me), 10);
    EXPECT_EQ(Coins(other), 20) << "another player's id is no repeat";
    // The arguments of a repeat are not compared with the first call's: asking for RUBY under a
    // used id answers the COIN balance set before.
    EXPECT_EQ(Api().SetBalance(me, "RUBY", 5, std::nullopt, "same").currencyId, "COIN")
        << "the id names the request, whatever else the repeat says";
    // The same id under another operation is refused, since the kept answer belongs to a balance
    // and not to an item.
    ExpectError([&] { Api().AddInventoryItem(me, "REPLACE_AD", std::nullopt, "same"); }, ServiceArea::Economy,
                ErrorKind::Validation);
    for (const char* bad : {"with space", "a/b", "x;DROP TABLE players", ""}) {
        if (std::string(bad).empty()) continue; // empty is no id at all
        ExpectError([&] { Api().SaveData(me, {{"k", "v"}}, bad); }, ServiceArea::CloudSave, ErrorKind::Validation);
    }
    // Length is checked as well as characters: 65 letters, each allowed in itself, are too many.
    ExpectError([&] { Api().SaveData(me, {{"k", "v"}}, std::string(65, 'a')); }, ServiceArea::CloudSave,
                ErrorKind::Validation);
}

TEST_F(RememberedRequestsTest, AnIdIsForgottenAfterItsLifetime) {
    Settings().rememberedRequestLifetime = std::chrono::hours(24);
    const SignInResult first = Api().SignInAnonymously(std::nullopt);
    Api().SetBalance(first.sessionToken, "COIN", 10, std::nullopt, "old");
    // One hour past the 24 hour lifetime.
    Advance(std::chrono::hours(25));
    Restart();
    // Signing in with the resume token brings back the same player, which matters because ids are
    // kept per player: a new player would find the id unused anyway.
    const std::string token = Api().SignInAnonymously(first.resumeToken).sessionToken;
    Api().SetBalance(token, "COIN", 30, std::nullopt, "old");
    // A remembered id would have left the balance at 10.
    EXPECT_EQ(Coins(token), 30);
}

TEST_F(RememberedRequestsTest, TheWriteLockRefusesABalanceReadBeforeAnotherChange) {
    const std::string token = NewPlayer();
    Api().SetBalance(token, "COIN", 100);
    const std::int64_t read = Coins(token);
    Api().SetBalance(token, "COIN", 300); // a purchase, another device...
    try {
        // The fourth argument is the balance the caller last read. Here 135 is to be written on a
        // reading of 100 while 300 is stored; without the refusal the change to 300 would be lost.
        Api().SetBalance(token, "COIN", read + 35, read, "grant");
        ADD_FAILURE() << "the write of an old reading went through";
    } catch (const BackendError& e) {
        EXPECT_EQ(e.Reason(), EconomyReason::Conflict) << e.what();
    }
    EXPECT_EQ(Coins(token), 300);
    // Read again: the refused id was not used up.
    EXPECT_EQ(Api().SetBalance(token, "COIN", 335, 300, "grant").balance, 335);
    // The lock of 335 matches the stored balance, so it would let 370 through. Only the remembered
    // id stops this write, and the answer stays 335.
    EXPECT_EQ(Api().SetBalance(token, "COIN", 370, 335, "grant").balance, 335) << "the repeat of a write that acted";
    EXPECT_EQ(Coins(token), 335);
}

} // namespace
