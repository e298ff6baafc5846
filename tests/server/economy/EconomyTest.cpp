/*
 * Exercises balances, inventory and virtual purchases for one signed-in player at a time. The
 * tests set up holdings through the same calls that a client uses, perform an operation and read
 * the state back through the Balance and Items helpers. Refusals go through ExpectReason, which
 * compares the economy reason and the number derived from it. A refused call must leave balances
 * and items as they were, and several tests read the state again to prove it.
 */
#include "../BackendFixture.hpp"

#include <set>

using namespace server;
using servertest::BackendFixture;
using servertest::ExpectError;

namespace {

class EconomyTest : public BackendFixture {
protected:
    // A currency absent from the reply is recorded as a failure. The -1 returned then cannot pass
    // for a real balance, since SetBalance refuses negative amounts.
    std::int64_t Balance(const std::string& token, const std::string& currency) {
        for (const CurrencyBalance& b : Api().GetBalances(token)) {
            if (b.currencyId == currency) return b.balance;
        }
        ADD_FAILURE() << "no balance for " << currency;
        return -1;
    }
    // Follows the next cursor until a page comes without one, so the result is the whole inventory
    // whatever page size is configured. A multiset keeps duplicates, because a player can hold
    // several instances of one item.
    std::multiset<std::string> Items(const std::string& token) {
        std::multiset<std::string> items;
        std::optional<std::string> after;
        do {
            InventoryPage page = Api().GetInventory(token, after, 100);
            for (const auto& i : page.items) items.insert(i.itemId);
            after = page.next;
        } while (after);
        return items;
    }
    // Runs the call and demands a BackendError from the economy area. The code must equal 5000
    // plus the numeric reason, so renumbering the reasons changes the codes that clients see.
    void ExpectReason(const std::function<void()>& f, EconomyReason reason) {
        try {
            f();
            ADD_FAILURE() << "expected " << ToString(reason);
        } catch (const BackendError& e) {
            EXPECT_EQ(e.Area(), ServiceArea::Economy);
            EXPECT_EQ(e.Reason(), reason) << ToString(e.Reason()) << ": " << e.what();
            EXPECT_EQ(e.Code(), 5000 + int(reason));
        }
    }
};

TEST_F(EconomyTest, BalancesStartAtTheirInitialValueAndAreReplacedBySet) {
    std::string token = NewPlayer();
    std::vector<CurrencyBalance> start = Api().GetBalances(token);
    ASSERT_EQ(start.size(), 2u);
    EXPECT_EQ(start[0].currencyId, "COIN");
    EXPECT_EQ(start[0].balance, 0);
    EXPECT_EQ(start[1].currencyId, "RUBY");
    EXPECT_EQ(Api().SetBalance(token, "COIN", 1250).balance, 1250);
    Api().SetBalance(token, "RUBY", 3);
    Api().SetBalance(token, "COIN", 40);
    // The last value replaces the earlier one: 40, not the sum of 1250 and 40.
    EXPECT_EQ(Balance(token, "COIN"), 40);
    EXPECT_EQ(Balance(token, "RUBY"), 3);
    ExpectReason([&] { Api().SetBalance(token, "COIN", -1); }, EconomyReason::BalanceOutOfRange);
    ExpectReason([&] { Api().SetBalance(token, "GOLD", 5); }, EconomyReason::UnknownCurrency);
    EXPECT_EQ(Balance(token, "COIN"), 40);
}

TEST_F(EconomyTest, InventoryIsReadInPagesOfTheConfiguredSize) {
    Settings().inventoryPageSize = 3;
    std::string token = NewPlayer();
    std::vector<std::string> added;
    for (int i = 0; i < 7; ++i) {
        // Odd rounds add a ticket and even ones an ad item. The instance ids are kept in the order
        // of adding, to compare with the order of reading.
        added.push_back(Api().AddInventoryItem(token, i % 2 ? "WARP_TICKET" : "REPLACE_AD").instanceId);
    }
    std::vector<std::string> seen;
    std::vector<std::size_t> pageSizes;
    std::optional<std::string> after;
    do {
        InventoryPage page = Api().GetInventory(token, after);
        pageSizes.push_back(page.items.size());
        for (const auto& i : page.items) seen.push_back(i.instanceId);
        after = page.next;
    } while (after);
    // Seven instances in pages of three give 3, 3 and 1, and the loop ends because the last page
    // has no cursor.
    EXPECT_EQ(pageSizes, (std::vector<std::size_t>{3, 3, 1}));
    EXPECT_EQ(seen, added) << "oldest first, each instance once";
    // A limit passed with the call takes precedence over the configured size of 3.
    EXPECT_EQ(Api().GetInventory(token, std::nullopt, 5).items.size(), 5u);
    // A cursor that names no held instance is an error; starting again from the first page would
    // make a client read items twice.
    ExpectReason([&] { Api().GetInventory(token, std::string("not-held")); }, EconomyReason::InstanceNotFound);
    ExpectReason([&] { Api().GetInventory(token, std::nullopt, 101); }, EconomyReason::InvalidArgument);
}

TEST_F(EconomyTest, AnInstanceKeepsItsChosenIdAndARepeatedIdIsNotLost) {
    std::string token = NewPlayer();
    EXPECT_EQ(Api().AddInventoryItem(token, "WARP_TICKET", std::string("WARP_TICKET")).instanceId, "WARP_TICKET");
    // A taken instance id gets a numbered suffix instead of failing or overwriting, so the item is
    // kept. Callers must therefore use the id that is returned and not the one they asked for.
    EXPECT_EQ(Api().AddInventoryItem(token, "WARP_TICKET", std::string("WARP_TICKET")).instanceId, "WARP_TICKET-2");
    EXPECT_EQ(Api().AddInventoryItem(token, "WARP_TICKET", std::string("WARP_TICKET")).instanceId, "WARP_TICKET-3");
    InventoryInstance generated = Api().AddInventoryItem(token, "SKIN_3_RED_FROG");
    EXPECT_FALSE(generated.instanceId.empty());
    EXPECT_EQ(generated.itemId, "SKIN_3_RED_FROG");
    EXPECT_EQ(Items(token), (std::multiset<std::string>{"WARP_TICKET", "WARP_TICKET", "WARP_TICKET", "SKIN_3_RED_FROG"}));

    // Deletion goes by instance id, not by item: only the instance called WARP_TICKET goes, and
    // those ending in -2 and -3 remain. That is why the second attempt finds nothing while two
    // tickets are still held.
    Api().DeleteInventoryItem(token, "WARP_TICKET");
    ExpectReason([&] { Api().DeleteInventoryItem(token, "WARP_TICKET"); }, EconomyReason::InstanceNotFound);
    EXPECT_EQ(Items(token).count("WARP_TICKET"), 2u);

    ExpectReason([&] { Api().AddInventoryItem(token, "NO_SUCH_ITEM"); }, EconomyReason::UnknownItem);
    for (const char* badId : {"", "has space", "../x"}) {
        ExpectReason([&] { Api().AddInventoryItem(token, "WARP_TICKET", std::string(badId)); },
                     EconomyReason::InvalidArgument);
    }
    ExpectReason([&] { Api().AddInventoryItem(token, "WARP_TICKET", std::string(51, 'a')); },
                 EconomyReason::InvalidArgument);
}

TEST_F(EconomyTest, APurchaseTakesTheCostsAndGrantsTheRewards) {
    std::string token = NewPlayer();
    Api().SetBalance(token, "COIN", 600);
    PurchaseResult result = Api().MakeVirtualPurchase(token, "BUY_FURNITURE_BUNDLE");
    ASSERT_EQ(result.currencyCosts.size(), 1u);
    EXPECT_EQ(result.currencyCosts[0].id, "COIN");
    EXPECT_EQ(result.currencyCosts[0].amount, 500);
    ASSERT_EQ(result.inventoryRewards.size(), 1u);
    EXPECT_EQ(result.inventoryRewards[0].id, "DECORATIVE_13_POTTEDPLANT");
    // The amount counts units and every unit is an instance of its own, so one reward entry of 2
    // brings two instance ids.
    EXPECT_EQ(result.inventoryRewards[0].amount, 2);
    EXPECT_EQ(result.inventoryRewards[0].instanceIds.size(), 2u);
    ASSERT_EQ(result.currencyRewards.size(), 1u);
    EXPECT_EQ(result.currencyRewards[0].id, "RUBY");
    // 600 coins less the cost of 500 leave 100, which is exactly what the next purchase takes.
    EXPECT_EQ(Balance(token, "COIN"), 100);
    EXPECT_EQ(Balance(token, "RUBY"), 20);
    EXPECT_EQ(Items(token).count("DECORATIVE_13_POTTEDPLANT"), 2u);

    // A balance equal to the cost is enough; an item cost takes the instances.
    Api().MakeVirtualPurchase(token, "BUY_REPLACE_AD");
    EXPECT_EQ(Balance(token, "COIN"), 0);
    Api().AddInventoryItem(token, "WARP_TICKET");
    Api().AddInventoryItem(token, "WARP_TICKET");
    PurchaseResult trade = Api().MakeVirtualPurchase(token, "TRADE_WARP_TICKETS_FOR_RUBIES");
    ASSERT_EQ(trade.inventoryCosts.size(), 1u);
    EXPECT_EQ(trade.inventoryCosts[0].instanceIds.size(), 2u);
    EXPECT_EQ(Items(token).count("WARP_TICKET"), 0u);
    // The 20 rubies from the bundle and 60 from the trade make 80.
    EXPECT_EQ(Balance(token, "RUBY"), 80);
}

TEST_F(EconomyTest, APurchaseThatCannotBePaidChangesNothing) {
    std::string token = NewPlayer();
    // One starting state and a purchase that it cannot cover, with the reason expected.
    struct Case {
        const char* why;
        const char* purchase;
        std::int64_t coins;
        std::int64_t rubies;
        int tickets;
        EconomyReason reason;
    };
    const Case cases[] = {
        {"one coin short", "BUY_SKIN_3_RED_FROG", 199, 0, 0, EconomyReason::InsufficientBalance},
        // The coins could be paid; the rubies could not, so the coins stay too.
        {"second cost short", "BUY_COSTUME_2_TOP_HAT", 150, 9, 0, EconomyReason::InsufficientBalance},
        {"one ticket of two", "TRADE_WARP_TICKETS_FOR_RUBIES", 0, 5, 1, EconomyReason::InsufficientItems},
        {"unknown purchase", "BUY_THE_MOON", 1000, 1000, 0, EconomyReason::UnknownPurchase},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The player is shared by all rows, so balances and items are set afresh each time;
        // leftovers from an earlier row could otherwise pay for the purchase.
        Api().SetBalance(token, "COIN", c.coins);
        Api().SetBalance(token, "RUBY", c.rubies);
        // A single page is enough to empty the inventory, because no row leaves more than one
        // ticket behind.
        InventoryPage held = Api().GetInventory(token);
        for (const auto& i : held.items) Api().DeleteInventoryItem(token, i.instanceId);
        for (int i = 0; i < c.tickets; ++i) Api().AddInventoryItem(token, "WARP_TICKET");
        // Taken after the setup and before the purchase. In the third row it holds one ticket,
        // which must still be there after the trade for two is refused.
        std::multiset<std::string> before = Items(token);

        ExpectReason([&] { Api().MakeVirtualPurchase(token, c.purchase); }, c.reason);
        EXPECT_EQ(Balance(token, "COIN"), c.coins);
        EXPECT_EQ(Balance(token, "RUBY"), c.rubies);
        EXPECT_EQ(Items(token), before);
    }
}

} // namespace
