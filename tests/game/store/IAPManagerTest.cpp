// Real-money purchases on the simulated store: grants stored before the store
// hears they are done, once per transaction, packs that wait for the balances,
// bundle buttons that wait for their flags, and the furniture bundle.

#include "StoreFixture.hpp"

#include "game/store/IAPManager.hpp"
#include "services/purchasing/SimulatedStore.hpp"

#include <gtest/gtest.h>

namespace {

using game::IAPManager;

// Buys products through a simulated billing library and compares three records of the result: the
// purchases the library counts as completed, the hub's local wallet, and what the backend holds.
// The library is installed once per test, while the inherited scene loader calls BuildMore at each
// load and so replaces `iap`. A test can therefore restart the game with StartIAP and still see
// the purchases of the earlier start. Purchases are confirmed separately from the balance
// bookings, which is why tests wait with Settled first and with BookingsThrough after it.
class IAPManagerTest : public storetest::StoreFixture {
protected:
    IAPManagerTest() { platform.Install<services::InAppPurchasing>(&library); }
    // The engine belongs to a base class and would outlive `library`, a member of this class.
    // Resetting it here takes the scene and its components down while the installed store still
    // exists.
    ~IAPManagerTest() override { engine.reset(); }

    // Called from BuildStore before the store object is activated. It runs again at every load of
    // the scene, so a pointer taken from `iap` before a restart must not be used after it.
    void BuildMore() override {
        iap = engine::GameObject::Create("IAPManager")->AddComponent<IAPManager>();
        iap->inventoryManager = hub;
        iap->priceCoins500Text = Label("Price500");
        iap->priceWelcomeBundleText = Label("PriceWelcome");
        iap->WelcomeBundleButton = engine::GameObject::Create("Welcome")->AddComponent<engine::Button>();
        iap->SeasonalBundleButton = engine::GameObject::Create("Seasonal")->AddComponent<engine::Button>();
        iap->FurnitureBundleButton = engine::GameObject::Create("Furniture")->AddComponent<engine::Button>();
        // The list holds the addresses of the three fields, so the assignment fills the fields
        // themselves and not copies. The images start hidden; a visible one later shows that the
        // manager turned it on.
        for (auto* image : {&iap->WelcomeBundleUnavailableImage, &iap->SeasonalBundleUnavailableImage,
                            &iap->FurnitureBundleUnavailableImage}) {
            *image = engine::GameObject::Create("Unavailable");
            (*image)->SetActive(false);
        }
    }

    /// Loads the scene (again: a new start) and waits for the store and the flags.
    void StartIAP() {
        StartStore();
        // The flags load apart from the billing library, so both are awaited. A failed ASSERT
        // leaves this helper but not the test that called it.
        ASSERT_TRUE(RunUntil([this] { return iap->IsInitialized() && iap->BundleFlagsLoaded(); }))
            << ::testing::PrintToString(log.Messages());
    }
    /// Runs until `completed` purchases of the product have been confirmed and nothing is pending.
    bool Settled(const std::string& productId, int completed = 1) {
        // The count covers the whole life of `library`, restarts included, so a second purchase of
        // the same product needs `completed` = 2. The empty pending list rules out a transaction
        // still waiting to be confirmed.
        return RunUntil(
            [&] { return library.CompletedPurchases(productId) >= completed && library.PendingPurchases().empty(); },
            900);
    }

    services::SimulatedStore library;
    IAPManager* iap = nullptr;
};

TEST_F(IAPManagerTest, TheWelcomeBundleGrantsOnceAndStaysDisabledAfterARestart) {
    library.SetPrice(IAPManager::WelcomeBundle, "$4.99");
    ReturningPlayer({}, 10, 5);
    StartIAP();
    EXPECT_EQ(iap->priceWelcomeBundleText->text, "$4.99");
    EXPECT_TRUE(iap->WelcomeBundleButton->interactable);

    iap->BuyProductID(IAPManager::WelcomeBundle);
    ASSERT_TRUE(Settled(IAPManager::WelcomeBundle));
    ASSERT_TRUE(BookingsThrough());
    // The bundle adds 500 coins and 250 rubies: 10 + 500 = 510 and 5 + 250 = 255. The wallet and
    // the backend are checked apart, since one can be right without the other.
    EXPECT_EQ(hub->GetWallet().Coins(), 510);
    EXPECT_EQ(hub->GetWallet().Rubies(), 255);
    EXPECT_EQ(Held("COIN"), 510);
    EXPECT_EQ(Held("RUBY"), 255);
    EXPECT_EQ(Stored(IAPManager::WelcomeBundleKey), "true");
    EXPECT_EQ(library.CompletedPurchases(IAPManager::WelcomeBundle), 1);
    EXPECT_FALSE(iap->WelcomeBundleButton->interactable);
    EXPECT_TRUE(iap->WelcomeBundleUnavailableImage->activeSelf());
    EXPECT_TRUE(iap->SeasonalBundleButton->interactable);

    // The restart builds a new manager and new, enabled buttons, so the disabled state cannot be
    // left over from the old objects.
    StartIAP();
    EXPECT_FALSE(iap->WelcomeBundleButton->interactable);
    EXPECT_TRUE(iap->WelcomeBundleUnavailableImage->activeSelf());
    // A direct call passes by the disabled button, so the manager itself has to refuse the sale.
    iap->BuyProductID(IAPManager::WelcomeBundle);
    Frames(30);
    EXPECT_EQ(library.CompletedPurchases(IAPManager::WelcomeBundle), 1) << "not sold twice";
    EXPECT_EQ(Held("COIN"), 510);
}

TEST_F(IAPManagerTest, APackWhoseSaveFailsIsKeptOnTheDeviceAndReachesTheServerOnce) {
    ReturningPlayer({}, 40, 0);
    StartIAP();
    // With every balance save failing, the wallet shows 40 + 500 = 540 while the server stays at
    // 40. The purchase must still be confirmed, because the booking is kept on the device.
    Suite().Faults().FailAlways("Economy.SetBalance", services::FaultKind::RequestFailed);
    iap->BuyProductID(IAPManager::Coins500);
    ASSERT_TRUE(Settled(IAPManager::Coins500)) << "booked is stored: the purchase is confirmed";
    EXPECT_EQ(hub->GetWallet().Coins(), 540);
    Frames(120);
    EXPECT_EQ(Held("COIN"), 40);
    Suite().Faults().Clear();
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("COIN"), 540);
    EXPECT_EQ(library.CompletedPurchases(IAPManager::Coins500), 1);

    // After another start neither the kept booking nor the transaction may be applied again; a
    // repeat would give 1040.
    StartIAP();
    Frames(30);
    ASSERT_TRUE(BookingsThrough());
    EXPECT_EQ(Held("COIN"), 540) << "granted once";
}

TEST_F(IAPManagerTest, APackBoughtBeforeTheBalancesLoadIsAddedToTheRealBalance) {
    ReturningPlayer({}, 300, 0);
    StartIAP();
    // A new start whose balance load is slow; the earlier purchase arrives meanwhile.
    Suite().Faults().SetLatency("Economy.GetBalances", std::chrono::milliseconds(1500));
    // No delay in billing against 1500 ms for the balances lets the purchase finish first.
    library.SetDelay(std::chrono::milliseconds(0));
    // StartStore would also wait for the profile, the catalog and the prices. Here the purchase
    // should come as early as the billing library allows.
    engine->LoadScene("Store");
    Frames(1);
    ASSERT_TRUE(RunUntil([this] { return iap->IsInitialized(); }));
    iap->BuyProductID(IAPManager::Coins150);
    ASSERT_TRUE(RunUntil([this] { return log.Contains("Purchase successful!"); }));
    ASSERT_TRUE(Settled(IAPManager::Coins150));
    ASSERT_TRUE(BookingsThrough());
    // 300 + 150 = 450. A result of 150 would mean that the pack was added to a total not yet
    // loaded and then written over the real one.
    EXPECT_EQ(Held("COIN"), 450) << "the pack on top of the real balance";
    ASSERT_TRUE(RunUntil([this] { return hub->GetWallet().BalancesLoaded(); }));
    EXPECT_EQ(hub->GetWallet().Coins(), 450);
}

TEST_F(IAPManagerTest, BundleButtonsStayDisabledUntilTheirFlagsLoad) {
    ReturningPlayer({{IAPManager::SeasonalBundleKey, "true"}});
    Suite().Faults().FailAlways("CloudSave.Load", services::FaultKind::RequestFailed);
    // StartIAP cannot be used here: it waits for BundleFlagsLoaded, which stays false while the
    // load fails.
    StartStore();
    ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogLevel::Error, "did not load"); }, 900));
    Frames(300);
    EXPECT_FALSE(iap->BundleFlagsLoaded());
    EXPECT_FALSE(iap->WelcomeBundleButton->interactable);
    EXPECT_FALSE(iap->SeasonalBundleButton->interactable);
    EXPECT_FALSE(iap->FurnitureBundleButton->interactable);
    // With billing ready, the refusal that follows can be put down to the missing flags.
    ASSERT_TRUE(iap->IsInitialized());
    iap->BuyProductID(IAPManager::SeasonalBundle);
    Frames(10);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "The bundle seasonal_bundle is not on sale now."));
    EXPECT_EQ(library.CompletedPurchases(IAPManager::SeasonalBundle), 0);
}

TEST_F(IAPManagerTest, EachTransactionIsGrantedOnceAndAnUnknownProductStaysPending) {
    ReturningPlayer({}, 0, 0);
    StartIAP();
    iap->BuyProductID(IAPManager::Rubies100);
    ASSERT_TRUE(Settled(IAPManager::Rubies100));
    ASSERT_TRUE(BookingsThrough());
    ASSERT_EQ(Held("RUBY"), 100);

    // The same transaction handed over again is answered complete, without a grant.
    services::Product again = *library.FindProduct(IAPManager::Rubies100);
    // The id has to equal that of the purchase above, the first one of this library; otherwise the
    // call would count as a new transaction and grant another 100 rubies.
    again.TransactionId = "SIM-000000000001";
    EXPECT_EQ(iap->ProcessPurchase(again), services::PurchaseProcessingResult::Complete);
    Frames(30);
    EXPECT_EQ(Held("RUBY"), 100);
    EXPECT_EQ(hub->GetWallet().Rubies(), 100);

    services::Product unknown = again; // a product the game does not sell
    unknown.Definition.Id = "gold_bars";
    // A new transaction id keeps the rule for repeated transactions out of this case, so the
    // answer depends on the product id alone. Pending leaves the purchase unconfirmed.
    unknown.TransactionId = "SIM-000000000099";
    EXPECT_EQ(iap->ProcessPurchase(unknown), services::PurchaseProcessingResult::Pending);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Unhandled purchase: gold_bars"));

    // Failures grant nothing.
    library.FailNextPurchase(services::PurchaseFailureReason::UserCancelled, "The player cancelled.");
    iap->BuyProductID(IAPManager::Coins5000);
    ASSERT_TRUE(RunUntil([this] { return log.Contains(engine::LogLevel::Error, "Purchase Failed: UserCancelled"); }));
    iap->BuyProductID("no_such_product");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Product is not available for purchase."));
    Frames(10);
    EXPECT_EQ(Held("COIN"), 0);
}

TEST_F(IAPManagerTest, TheFurnitureBundleIsBoughtWithRubiesOnlyWhenTheEconomyAgrees) {
    ReturningPlayer({}, 0, 100);
    StartIAP();
    iap->BuyFurnitureBundle();
    EXPECT_EQ(store->confirmationText->text, "Do you really want to buy \"Furniture Bundle\"?");
    store->yesButton->Press();
    SettlePurchase();
    EXPECT_TRUE(iap->FurnitureBundleButton->interactable) << "150 rubies are needed";
    EXPECT_EQ(Stored(IAPManager::FurnitureBundleKey), std::nullopt);

    // Adds just the difference, 200 - 100 = 100. The save must finish before the next attempt
    // because the economy decides on its own balance, not on the wallet's.
    hub->GetWallet().AddRubies(200 - static_cast<int>(hub->GetWallet().Rubies()));
    Await(hub->GetWallet().SaveRubiesIntoCloud());
    iap->BuyFurnitureBundle();
    store->yesButton->Press();
    SettlePurchase();
    // The flag is saved to the cloud after the purchase itself has ended, so it needs a wait of
    // its own.
    ASSERT_TRUE(RunUntil([this] { return Stored(IAPManager::FurnitureBundleKey) == "true"; }, 300));
    EXPECT_FALSE(iap->FurnitureBundleButton->interactable);
    EXPECT_TRUE(iap->FurnitureBundleUnavailableImage->activeSelf());
    EXPECT_EQ(hub->GetWallet().Rubies(), 50);
}

} // namespace
