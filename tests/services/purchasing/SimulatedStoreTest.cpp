/*
 * Checks the simulated store through the callbacks it makes on a listener and through its own
 * record of pending and completed purchases. A store is initialized with a configuration and a
 * listener, and its answers arrive on later frames, so the tests run frames before they look. The
 * listener's answer to a purchase decides whether it is completed or stays pending to be handed
 * over again at the next initialization. Further tests cover the file that keeps purchases across
 * stores, the price file and planned faults.
 */
#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "services/purchasing/SimulatedStore.hpp"

#include <filesystem>
#include <fstream>
#include <vector>

using namespace services;

namespace {

/// Writes down every callback, and answers purchases as told.
struct RecordingListener : StoreListener {
    // One line of text per callback in the order received, so that a test can compare the order
    // and the content in one go.
    std::vector<std::string> calls;
    // Read anew at each purchase, so a test can change it between two deliveries.
    PurchaseProcessingResult answer = PurchaseProcessingResult::Complete;
    void OnInitialized() override { calls.push_back("initialized"); }
    void OnInitializeFailed(InitializationFailureReason reason, const std::string&) override {
        calls.push_back("init failed " + std::string(ToString(reason)));
    }
    // Ids of the processed purchases, with no entry for failures. Ready() does not clear this
    // list, so it grows over a whole test.
    std::vector<std::string> transactions;
    PurchaseProcessingResult ProcessPurchase(const Product& product) override {
        calls.push_back("process " + product.Definition.Id);
        transactions.push_back(product.TransactionId);
        return answer;
    }
    void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason, const std::string&) override {
        calls.push_back("failed " + product.Definition.Id + " " + std::string(ToString(reason)));
    }
};

class SimulatedStoreTest : public EngineFixture {
protected:
    // Passing false leaves the simulated store turned off, which makes initialization fail as
    // PurchasingUnavailable.
    PurchasingConfiguration Config(bool simulated = true) {
        PurchasingConfiguration config;
        config.UseSimulatedStore = simulated;
        config.AddProduct("150_coins", ProductType::Consumable).AddProduct("welcome_bundle", ProductType::Consumable);
        return config;
    }
    // Brings the store to the point where purchases can be made. The frame is needed because
    // initialization answers later, and clearing the log leaves a test with its own callbacks
    // alone.
    void Ready() {
        store.Initialize(listener, Config());
        Frames(1);
        listener.calls.clear();
    }
    SimulatedStore store;
    RecordingListener listener;
};

TEST_F(SimulatedStoreTest, InitialisesOnALaterFrameWithTheProductsAndPrices) {
    store.SetPrice("150_coins", "$1.99");
    store.Initialize(listener, Config());
    EXPECT_TRUE(listener.calls.empty()) << "never answers inside the call";
    EXPECT_FALSE(store.IsInitialized());
    Frames(1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"});
    ASSERT_TRUE(store.FindProduct("150_coins"));
    EXPECT_EQ(store.FindProduct("150_coins")->LocalizedPriceString, "$1.99");
    EXPECT_TRUE(store.FindProduct("welcome_bundle")->AvailableToPurchase);
    EXPECT_FALSE(store.FindProduct("5000_coins"));
    EXPECT_EQ(store.Products().size(), 2u);
}

TEST_F(SimulatedStoreTest, InitialisationFailsWithoutTheSimulatedStoreOrWhenTold) {
    store.Initialize(listener, Config(false));
    Frames(1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed PurchasingUnavailable"});
    // A store and a listener of their own keep this failure apart from the callbacks already
    // logged above.
    SimulatedStore failing;
    failing.FailInitialization(InitializationFailureReason::AppNotKnown, "unknown app");
    RecordingListener other;
    failing.Initialize(other, Config());
    Frames(1);
    EXPECT_EQ(other.calls, std::vector<std::string>{"init failed AppNotKnown"});
    EXPECT_FALSE(failing.IsInitialized());
}

TEST_F(SimulatedStoreTest, APurchaseIsProcessedOrFailsForItsReason) {
    Ready();
    store.InitiatePurchase("150_coins");
    EXPECT_TRUE(listener.calls.empty());
    Frames(1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"process 150_coins"});
    EXPECT_EQ(store.CompletedPurchases("150_coins"), 1);

    listener.calls.clear();
    // The failure applies to one purchase and is used up by the next line. The other two fail for
    // their own reason: one product is switched off and the other was never configured.
    store.FailNextPurchase(PurchaseFailureReason::UserCancelled);
    store.InitiatePurchase("150_coins");
    store.SetAvailable("welcome_bundle", false);
    store.InitiatePurchase("welcome_bundle");
    store.InitiatePurchase("5000_coins");
    Frames(1);
    // All three were started before the same frame and are answered in it, in the order they were
    // made.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"failed 150_coins UserCancelled",
                                                        "failed welcome_bundle ProductUnavailable",
                                                        "failed 5000_coins ProductUnavailable"}));
    EXPECT_EQ(store.CompletedPurchases("150_coins"), 1);
}

TEST_F(SimulatedStoreTest, OnePurchaseOfAProductAtATimeAfterTheChosenDelay) {
    Ready();
    // 500 ms are 30 frames, so nothing has come after 20 and both answers are there after 35.
    store.SetDelay(std::chrono::milliseconds(500));
    store.InitiatePurchase("150_coins");
    // The first purchase is still under way, so this one is refused, but its refusal waits for the
    // delay as well.
    store.InitiatePurchase("150_coins");
    Frames(20);
    EXPECT_TRUE(listener.calls.empty()) << "still on its way";
    Frames(15);
    // Both answers come after the delay, in the order the calls were made.
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"process 150_coins", "failed 150_coins ExistingPurchasePending"}));
}

TEST_F(SimulatedStoreTest, APendingPurchaseIsNotLost) {
    Ready();
    listener.answer = PurchaseProcessingResult::Pending;
    store.InitiatePurchase("welcome_bundle");
    Frames(1);
    EXPECT_EQ(store.PendingPurchases(), std::vector<std::string>{"welcome_bundle"});
    EXPECT_EQ(store.CompletedPurchases("welcome_bundle"), 0);
    // The next launch hands it over again.
    listener.answer = PurchaseProcessingResult::Complete;
    listener.calls.clear();
    // Initializing the same store again stands for the next launch. The listener hears that the
    // store is ready before it gets the purchase, so it can rely on that order.
    store.Initialize(listener, Config());
    Frames(1);
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"initialized", "process welcome_bundle"}));
    EXPECT_EQ(store.CompletedPurchases("welcome_bundle"), 1);
    EXPECT_TRUE(store.PendingPurchases().empty());
}

TEST_F(SimulatedStoreTest, AListenerThatIsGoneHearsNothingAndItsPurchaseWaits) {
    // The guard watches this token for the listener. It must not keep the token alive itself, or
    // the reset below would go unnoticed.
    auto life = std::make_shared<char>();
    store.Initialize(listener, Config(), CallbackGuard(life));
    Frames(1);
    store.InitiatePurchase("150_coins");
    // The purchase is already on its way when the token goes. The store then makes no callback and
    // keeps the purchase as pending, so a paid product can still be handed over later.
    life.reset();
    Frames(1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"initialized"});
    EXPECT_EQ(store.PendingPurchases(), std::vector<std::string>{"150_coins"});
}

TEST_F(SimulatedStoreTest, PendingPurchasesAndTransactionIdsOutliveTheProcessInItsFile) {
    const TempFolder folder("store-purchases");
    const std::filesystem::path file = folder / "store-purchases.json";
    std::string first;
    {
        SimulatedStore before;
        // The file is named before the store is initialized, so the purchase made below is
        // recorded in it.
        before.KeepPurchasesIn(file);
        before.Initialize(listener, Config());
        Frames(1);
        listener.answer = PurchaseProcessingResult::Pending;
        before.InitiatePurchase("150_coins");
        Frames(1);
        ASSERT_EQ(listener.transactions.size(), 1u);
        first = listener.transactions[0];
        EXPECT_FALSE(first.empty());
    }
    SimulatedStore after;
    after.KeepPurchasesIn(file);
    // The pending purchase is already back before Initialize, so KeepPurchasesIn itself reads the
    // file.
    EXPECT_EQ(after.PendingPurchases(), std::vector<std::string>{"150_coins"});
    listener.answer = PurchaseProcessingResult::Complete;
    after.Initialize(listener, Config());
    Frames(1);
    // The list runs across both stores: one delivery before the restart, one after it, and a third
    // for the new purchase below.
    ASSERT_EQ(listener.transactions.size(), 2u);
    EXPECT_EQ(listener.transactions[1], first) << "handed over again under its own id";
    after.InitiatePurchase("150_coins");
    Frames(1);
    ASSERT_EQ(listener.transactions.size(), 3u);
    EXPECT_NE(listener.transactions[2], first) << "a new purchase, a new id";
    EXPECT_TRUE(after.PendingPurchases().empty());

    // The temporary stream closes at the end of the statement, so the broken text is on disk
    // before the next store reads it.
    std::ofstream(file) << "{not json";
    SimulatedStore broken;
    // A file that cannot be parsed is an error and not an empty start, which would silently drop
    // the purchases it held.
    EXPECT_THROW(broken.KeepPurchasesIn(file), std::runtime_error);
}

TEST_F(SimulatedStoreTest, PricesFromAFileAndOutcomesFromAFaultPlan) {
    const TempFolder folder("store-prices");
    const std::filesystem::path file = folder / "prices.json";
    std::ofstream(file) << R"({"150_coins": "$0.49"})";
    store.LoadPrices(file);
    // A price has to be the finished display text, so a number is refused. Neither failed load
    // disturbs the price read before, which still shows as $0.49 below.
    std::ofstream(file) << R"({"150_coins": 49})";
    EXPECT_THROW(store.LoadPrices(file), std::runtime_error);
    std::filesystem::remove(file);
    EXPECT_THROW(store.LoadPrices(file), std::runtime_error);

    // Both entries name the same operation and each counts for one call. They are used up in the
    // order written: cancelled, then declined, and the third purchase goes through.
    FaultPlan faults = FaultPlan::Parse("Purchasing.Purchase=fail:cancelled*1;Purchasing.Purchase=fail:declined*1");
    // The store is given a pointer, so the plan has to stay alive while purchases are made.
    store.UseFaults(&faults);
    Ready();
    EXPECT_EQ(store.FindProduct("150_coins")->LocalizedPriceString, "$0.49");
    for (int i = 0; i < 3; ++i) {
        store.InitiatePurchase("150_coins");
        // One frame per round settles each purchase before the next. Without it the later ones
        // would be refused as already pending.
        Frames(1);
    }
    EXPECT_EQ(listener.calls, (std::vector<std::string>{"failed 150_coins UserCancelled",
                                                        "failed 150_coins PaymentDeclined", "process 150_coins"}));

    SimulatedStore failing;
    // A general failure in the plan reaches the listener as PurchasingUnavailable, the same reason
    // as for a store that is turned off.
    FaultPlan initFaults = FaultPlan::Parse("Purchasing.Initialize=fail:failure");
    failing.UseFaults(&initFaults);
    listener.calls.clear();
    failing.Initialize(listener, Config());
    Frames(1);
    EXPECT_EQ(listener.calls, std::vector<std::string>{"init failed PurchasingUnavailable"});
}

} // namespace
