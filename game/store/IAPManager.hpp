#pragma once
// Real-money products: the coin and ruby packs and the one-time welcome and
// seasonal bundles, sold through the in-app purchase library, and the
// furniture bundle, a virtual purchase of the economy. This component is the
// library's store listener.
//
// Money rules kept here:
// - A paid purchase is answered Pending and confirmed to the library only once
//   its grant is stored (balances saved, bundle flag stored). Whatever stops it
//   on the way (a failed save, a reload, a quit) leaves it with the library,
//   which hands it over again at the next initialisation.
// - A grant waits until the profile has loaded its balances: a save made
//   before would write the pack alone over the real balance.
// - Each step of a grant (coins, rubies, flag) is recorded on the device under
//   the purchase's transaction id as soon as it is stored, so a purchase handed
//   over again never repeats a step; a grant whose save failed is taken back
//   out of the local total, to be granted in full when it comes again.
// - Bundle buttons stay disabled until their flags have loaded; a flag that
//   fails to load keeps its button disabled, never reads as not bought.
// - A product id this component does not know stays pending, logged.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "services/purchasing/PurchasingTypes.hpp"

#include <optional>
#include <set>
#include <string>
#include <vector>

namespace services {
class InAppPurchasing;
}

namespace game {

class InventoryManager;

/// One bundle as the run report shows it.
struct BundleReportValues {
    /// The flag as loaded: none until it has loaded.
    std::optional<bool> bought;
    /// The button's state; none without a button.
    std::optional<bool> interactable;
};

struct IAPReportValues {
    BundleReportValues welcome;
    BundleReportValues seasonal;
    BundleReportValues furniture;
    /// Product ids of the purchases the library holds as pending, oldest first.
    std::vector<std::string> pending;
};

class IAPManager : public engine::Component, public services::StoreListener {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* Coins150 = "150_coins";
    static constexpr const char* Coins500 = "500_coins";
    static constexpr const char* Coins1250 = "1250_coins";
    static constexpr const char* Coins3000 = "3000_coins";
    static constexpr const char* Coins5000 = "5000_coins";
    static constexpr const char* Rubies100 = "100_rubies";
    static constexpr const char* Rubies210 = "210_rubies";
    static constexpr const char* Rubies520 = "520_rubies";
    static constexpr const char* Rubies1250 = "1250_rubies";
    static constexpr const char* Rubies2500 = "2500_rubies";
    static constexpr const char* WelcomeBundle = "welcome_bundle";
    static constexpr const char* SeasonalBundle = "seasonal_bundle";
    static constexpr const char* WelcomeBundleKey = "WelcomeBundlePurchased";
    static constexpr const char* SeasonalBundleKey = "SeasonalBundlePurchased";
    static constexpr const char* FurnitureBundleKey = "FurnitureBundlePurchased";
    /// Device preference: transaction id to the grant steps already stored.
    static constexpr const char* GrantedStepsKey = "IAPGrantedSteps";

    /// What a product grants; none for an id of no product.
    struct Grant {
        int coins = 0;
        int rubies = 0;
        /// The bundle's flag, or empty for a pack.
        std::string flagKey;
    };
    static std::optional<Grant> GrantOf(const std::string& productId);
    /// The twelve product ids in catalogue order.
    static const std::vector<std::string>& ProductIds();

    // Set by the library's initialisation.
    services::InAppPurchasing* storeController = nullptr;
    bool storeExtensionProvider = false;

    // Set in the scene.
    engine::Ref<engine::Text> priceCoins150Text;
    engine::Ref<engine::Text> priceCoins500Text;
    engine::Ref<engine::Text> priceCoins1250Text;
    engine::Ref<engine::Text> priceCoins3000Text;
    engine::Ref<engine::Text> priceRubies100Text;
    engine::Ref<engine::Text> priceRubies210Text;
    engine::Ref<engine::Text> priceRubies520Text;
    engine::Ref<engine::Text> priceRubies1250Text;
    engine::Ref<engine::Text> priceRubies2500Text;
    engine::Ref<engine::Text> priceWelcomeBundleText;
    engine::Ref<engine::Text> priceSeasonalBundleText;
    /// The furniture bundle's price as the economy configuration gives it ("150 rubies").
    engine::Ref<engine::Text> priceFurnitureBundleText;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<engine::Button> WelcomeBundleButton;
    engine::Ref<engine::Button> SeasonalBundleButton;
    engine::Ref<engine::Button> FurnitureBundleButton;
    engine::Ref<engine::GameObject> WelcomeBundleUnavailableImage;
    engine::Ref<engine::GameObject> SeasonalBundleUnavailableImage;
    engine::Ref<engine::GameObject> FurnitureBundleUnavailableImage;

    bool IsInitialized() const { return storeController != nullptr && storeExtensionProvider; }
    /// Whether the three flags have loaded (and so the buttons show them).
    bool BundleFlagsLoaded() const { return flagsLoaded_; }

    void InitializePurchasing();
    void BuyProductID(std::string productId);
    void BuyFurnitureBundle();
    void ShowPricesOnUI();
    /// Writes the furniture bundle's price from the economy configuration; the
    /// text stays as the scene has it when the configuration cannot be read.
    engine::Task<void> ShowFurnitureBundlePrice();
    engine::Task<void> InitializeBundleButtons();
    /// Stores a flag with three attempts; true once stored.
    engine::Task<bool> SaveBundlePurchaseToCloud(std::string key, std::string value);

    // The library's callbacks.
    void OnInitialized() override;
    void OnInitializeFailed(services::InitializationFailureReason reason, const std::string& message) override;
    services::PurchaseProcessingResult ProcessPurchase(const services::Product& product) override;
    void OnPurchaseFailed(const services::Product& product, services::PurchaseFailureReason reason,
                          const std::string& message) override;

    /// What the report shows; none without the component in the scene.
    static std::optional<IAPReportValues> ReadReportValues();

    void Awake() override;
    void Start() override;

private:
    engine::Task<void> StartUp();
    /// Grants the purchase step by step and confirms it once all is stored.
    engine::Task<void> GrantAndConfirm(services::Product product, Grant grant);
    void MarkBought(const std::string& flagKey);
    /// Disables all three bundle buttons until their flags are known.
    void DisableBundleButtons();
    engine::Button* ButtonFor(const std::string& flagKey) const;

    static std::set<std::string> StepsDone(const std::string& transactionId);
    static void RecordStep(const std::string& transactionId, const std::string& step);

    bool flagsLoaded_ = false;
    std::optional<bool> welcomeBought_, seasonalBought_, furnitureBought_;
    /// Transactions whose grant runs now.
    std::set<std::string> granting_;
};

} // namespace game
