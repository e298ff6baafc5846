/*
 * Sells the store products and grants what was bought. After sign-in, start-up initializes the
 * purchase library and loads the bundles' bought flags, which decide whether their buttons come
 * on. The library hands purchases to ProcessPurchase, which starts a coroutine that stores the
 * flag, the coins and the rubies, in that order, records each finished step per transaction on the
 * device, and then confirms. A grant that breaks off leaves the purchase pending and resumes at
 * its first unrecorded step when handed over again. The furniture bundle goes through the store
 * catalog's virtual purchase instead.
 */
#include "game/store/IAPManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/SaveGameManager.hpp"
#include "game/store/StoreCatalogManager.hpp"
#include "services/Services.hpp"
#include "services/purchasing/InAppPurchasing.hpp"

#include <nlohmann/json.hpp>

namespace game {

using engine::Log;

namespace {

// These words are stored on the device under GrantedStepsKey. Changing one would make steps
// already recorded look undone, and their grants would run again.
constexpr const char* CoinStep = "COIN";
constexpr const char* RubyStep = "RUBY";
constexpr const char* FlagStep = "FLAG";
constexpr const char* DoneStep = "DONE";
/// Finished grants kept on the device, so a purchase handed over once more is
/// not granted again; the oldest go first.
constexpr std::size_t KeptGrants = 200;

// Gives an object that maps a transaction id to its list of steps, such as ["FLAG", "COIN"]. The
// last argument turns parse exceptions off, so broken text yields a value that is no object and is
// replaced by an empty one.
nlohmann::json ReadSteps() {
    nlohmann::json steps = nlohmann::json::parse(engine::PlayerPrefs::GetString(IAPManager::GrantedStepsKey, "{}"),
                                                 nullptr, false);
    return steps.is_object() ? steps : nlohmann::json::object();
}

} // namespace

// These are the products registered with the library at start-up. Each id also needs an entry in
// GrantOf, or its purchase is left pending as unhandled.
const std::vector<std::string>& IAPManager::ProductIds() {
    static const std::vector<std::string> ids = {Coins150,   Coins500,   Coins1250, Coins3000,     Coins5000,
                                                 Rubies100,  Rubies210,  Rubies520, Rubies1250,    Rubies2500,
                                                 WelcomeBundle, SeasonalBundle};
    return ids;
}

// Gives the coins, the rubies and the flag key a product stands for; the welcome bundle, for
// example, gives 500 coins and 250 rubies. A non-empty flag key marks a bundle that is sold once,
// and an unknown id gives no grant at all.
std::optional<IAPManager::Grant> IAPManager::GrantOf(const std::string& productId) {
    static const std::vector<std::pair<std::string, Grant>> grants = {
        {Coins150, {150, 0, ""}},         {Coins500, {500, 0, ""}},          {Coins1250, {1250, 0, ""}},
        {Coins3000, {3000, 0, ""}},       {Coins5000, {5000, 0, ""}},        {Rubies100, {0, 100, ""}},
        {Rubies210, {0, 210, ""}},        {Rubies520, {0, 520, ""}},         {Rubies1250, {0, 1250, ""}},
        {Rubies2500, {0, 2500, ""}},      {WelcomeBundle, {500, 250, WelcomeBundleKey}},
        {SeasonalBundle, {0, 750, SeasonalBundleKey}},
    };
    for (const auto& [id, grant] : grants) {
        if (id == productId) return grant;
    }
    return std::nullopt;
}

// The buttons go off before the flags are requested, so no bundle can be pressed while it is
// unknown whether it was bought.
void IAPManager::Awake() { DisableBundleButtons(); }

void IAPManager::Start() { engine::FireAndForget(StartUp(), "Starting in-app purchases"); }

// The self reference is tested after the waits, because the component may be destroyed while the
// coroutine is suspended. The price display starts as a task of its own, so the purchases do not
// wait for it.
engine::Task<void> IAPManager::StartUp() {
    engine::Ref<IAPManager> self(this);
    if (!AuthenticationManager::Instance()) {
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    }
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
    if (self) self->InitializePurchasing();
    if (self) engine::FireAndForget(self->ShowFurnitureBundlePrice(), "Showing the furniture bundle's price");
}

// Reads the price from the economy configuration, which has to be synced before its purchases are
// listed. Only the first cost is shown, so a cost of 300 COIN becomes "300 coins"; a currency
// other than the two known ones appears under its id. On failure the text stays as it was.
engine::Task<void> IAPManager::ShowFurnitureBundlePrice() {
    engine::Ref<IAPManager> self(this);
    try {
        services::EconomyService& economy = services::Services::Suite().Economy();
        co_await economy.SyncConfiguration();
        for (const services::VirtualPurchaseDefinition& purchase : economy.GetVirtualPurchases()) {
            if (purchase.Id != StoreCatalogManager::FurnitureBundleId || purchase.Costs.empty()) continue;
            const services::PurchaseItemQuantity& cost = purchase.Costs.front();
            const std::string currency = cost.Id == "COIN" ? "coins" : cost.Id == "RUBY" ? "rubies" : cost.Id;
            if (engine::Text* text = self ? self->priceFurnitureBundleText.Get() : nullptr)
                text->text = std::to_string(cost.Amount) + " " + currency;
            co_return;
        }
        Log::Warning("The economy configuration holds no price for the furniture bundle.");
    } catch (const std::exception& e) {
        Log::Error("The furniture bundle's price could not be read: {0}", e.what());
    }
}

void IAPManager::InitializePurchasing() {
    if (IsInitialized()) return;
    services::InAppPurchasing* library = services::Services::Purchasing();
    if (!library) {
        Log::Error("IAP Initialization Failed: PurchasingUnavailable, Message: There is no purchase library on this device.");
    } else {
        services::PurchasingConfiguration configuration;
        configuration.UseSimulatedStore = true;
        // Bundles are registered as consumable like the rest, so the rule that they are sold once
        // rests on the stored flags and not on the product type.
        for (const std::string& id : ProductIds()) configuration.AddProduct(id, services::ProductType::Consumable);
        library->Initialize(*this, configuration, services::CallbackGuard(LifeToken()));
    }
    // Runs even without a purchase library, because the furniture bundle is paid for through the
    // catalog and needs its flag as well.
    engine::FireAndForget(InitializeBundleButtons(), "Loading the bundle flags");
}

// The controller is set before the prices are shown, since ShowPricesOnUI first asks IsInitialized
// and then looks the products up through it.
void IAPManager::OnInitialized() {
    storeController = services::Services::Purchasing();
    storeExtensionProvider = true;
    Log::Info("IAP Initialized");
    ShowPricesOnUI();
}

void IAPManager::OnInitializeFailed(services::InitializationFailureReason reason, const std::string& message) {
    if (message.empty()) {
        Log::Error("IAP Initialization Failed: {0}", services::ToString(reason));
    } else {
        Log::Error("IAP Initialization Failed: {0}, Message: {1}", services::ToString(reason), message);
    }
}

void IAPManager::ShowPricesOnUI() {
    if (!IsInitialized()) {
        Log::Info("IAP not initialized yet");
        return;
    }
    const std::pair<const char*, engine::Text*> texts[] = {
        {Coins150, priceCoins150Text.Get()},         {Coins500, priceCoins500Text.Get()},
        {Coins1250, priceCoins1250Text.Get()},       {Coins3000, priceCoins3000Text.Get()},
        {Rubies100, priceRubies100Text.Get()},       {Rubies210, priceRubies210Text.Get()},
        {Rubies520, priceRubies520Text.Get()},       {Rubies1250, priceRubies1250Text.Get()},
        {Rubies2500, priceRubies2500Text.Get()},     {WelcomeBundle, priceWelcomeBundleText.Get()},
        {SeasonalBundle, priceSeasonalBundleText.Get()},
    };
    // A label that is not bound or a product the library does not know is skipped, and the label
    // keeps its text.
    for (const auto& [id, text] : texts) {
        std::optional<services::Product> product = storeController->FindProduct(id);
        if (text && product) text->text = product->LocalizedPriceString;
    }
}

// Only starts the purchase; the outcome arrives later through ProcessPurchase or OnPurchaseFailed.
// Coin and ruby packs have an empty flag key and pass the bundle check below untouched.
void IAPManager::BuyProductID(std::string productId) {
    if (!IsInitialized()) {
        Log::Error("IAP is not initialized.");
        return;
    }
    std::optional<services::Product> product = storeController->FindProduct(productId);
    if (!product || !product->AvailableToPurchase) {
        Log::Error("Product is not available for purchase.");
        return;
    }
    // A bundle whose flag is not known, or that is bought, is not sold again.
    if (std::optional<Grant> grant = GrantOf(productId); grant && !grant->flagKey.empty()) {
        engine::Button* button = ButtonFor(grant->flagKey);
        // flagsLoaded_ is true only when all three flags were read, so one failed load holds back
        // both bundles sold here, even one whose button is on.
        if (!flagsLoaded_ || (button && !button->interactable)) {
            Log::Warning("The bundle " + productId + " is not on sale now.");
            return;
        }
    }
    storeController->InitiatePurchase(productId);
    Log::Info("Bought " + productId);
}

void IAPManager::OnPurchaseFailed(const services::Product& product, services::PurchaseFailureReason reason,
                                  const std::string& message) {
    (void)product;
    if (message.empty()) {
        Log::Error("Purchase Failed: {0}", services::ToString(reason));
    } else {
        Log::Error("Purchase Failed: {0}, Message: {1}", services::ToString(reason), message);
    }
}

// Pending keeps the purchase with the library until GrantAndConfirm confirms it; Complete is
// answered only when the DONE step is already recorded. The checks run from unknown product to
// missing transaction id to finished grant to running grant, and only a purchase that passes them
// all starts a new one.
services::PurchaseProcessingResult IAPManager::ProcessPurchase(const services::Product& product) {
    const std::string& id = product.Definition.Id;
    std::optional<Grant> grant = GrantOf(id);
    if (!grant) {
        // Left with the library: a later version that knows the product grants it.
        Log::Warning("Unhandled purchase: " + id);
        return services::PurchaseProcessingResult::Pending;
    }
    // The id is the key for the recorded steps and part of the booking ids, so without it a
    // repeated grant could not be recognized.
    if (product.TransactionId.empty()) {
        Log::Error("Purchase of " + id + " without a transaction id; it stays pending.");
        return services::PurchaseProcessingResult::Pending;
    }
    if (StepsDone(product.TransactionId).contains(DoneStep)) {
        Log::Info("Purchase " + product.TransactionId + " was granted before.");
        return services::PurchaseProcessingResult::Complete;
    }
    // A coroutine is already granting this transaction; a second one would read the same
    // unrecorded steps and pay them in parallel.
    if (granting_.contains(product.TransactionId)) return services::PurchaseProcessingResult::Pending;
    if (id == WelcomeBundle) {
        Log::Info("Welcome Bundle purchased!");
    } else if (id == SeasonalBundle) {
        Log::Info("Seasonal Bundle purchased!");
    } else {
        Log::Info("Purchase successful!");
    }
    // The button goes off at once, so nobody pays twice while the grant is stored.
    if (!grant->flagKey.empty()) MarkBought(grant->flagKey);
    // Inserted before the coroutine starts, because the coroutine itself takes the entry out when
    // it finishes or gives up.
    granting_.insert(product.TransactionId);
    engine::FireAndForget(GrantAndConfirm(product, *grant), "Granting purchase " + product.TransactionId);
    return services::PurchaseProcessingResult::Pending;
}

// Takes its arguments by value, as it runs on after ProcessPurchase has returned. Each part is
// skipped if its step is recorded and recorded once it is stored. If the welcome bundle fails at
// the rubies, FLAG and COIN are on record, and the next run adds only the 250 rubies.
engine::Task<void> IAPManager::GrantAndConfirm(services::Product product, Grant grant) {
    engine::Ref<IAPManager> self(this);
    const std::string transaction = product.TransactionId;
    // Removes the transaction from granting_ without confirming it, so that ProcessPurchase can
    // take it up again.
    auto giveUp = [&self, &transaction](const std::string& why) {
        Log::Error("Purchase " + transaction + " stays pending and is granted at the next start: " + why);
        if (self) self->granting_.erase(transaction);
    };
    // The profile is where the grants are shown; booked, they never need the
    // balances loaded (a booking adds to the stored balance when it is sent).
    while (self && !self->inventoryManager) co_await engine::NextFrame();
    if (!self) co_return;
    engine::Ref<InventoryManager> hub = self->inventoryManager;
    std::set<std::string> done = StepsDone(transaction);

    // The flag goes first: if it cannot be stored, nothing has been paid out yet and the whole
    // grant can be repeated.
    if (!grant.flagKey.empty() && !done.contains(FlagStep)) {
        const bool stored = co_await self->SaveBundlePurchaseToCloud(grant.flagKey, "true");
        if (!stored) co_return giveUp("its flag " + grant.flagKey + " was not stored");
        RecordStep(transaction, FlagStep);
    }
    if (grant.coins > 0 && !done.contains(CoinStep)) {
        // The profile was there before the flag was saved, but it may have been destroyed during
        // that wait.
        if (!hub) co_return giveUp("the profile is gone");
        Log::Info("Adding {0} coins.", grant.coins);
        try {
            // The transaction's own id: a grant booked again before its step was
            // recorded (the game killed between the two) is paid once.
            engine::Task<void> paying = hub->GetWallet().AddCoinsReward(
                grant.coins, {BookingQueue::DeviceRequestId("purchase-" + transaction + "-coins"), {}});
            co_await paying;
            RecordStep(transaction, CoinStep);
        } catch (const std::exception& e) {
            // Taken back, so a later coin save cannot store it and the next start grant it again.
            if (hub) hub->GetWallet().TakeBackCoinsReward(grant.coins);
            co_return giveUp(std::string("the coins were not saved: ") + e.what());
        }
    }
    if (grant.rubies > 0 && !done.contains(RubyStep)) {
        if (!hub) co_return giveUp("the profile is gone");
        Log::Info("Adding {0} rubies.", grant.rubies);
        try {
            // The suffix differs from that of the coins, so the two bookings of one transaction
            // have separate request ids.
            engine::Task<void> paying = hub->GetWallet().AddRubiesReward(
                grant.rubies, {BookingQueue::DeviceRequestId("purchase-" + transaction + "-rubies"), {}});
            co_await paying;
            RecordStep(transaction, RubyStep);
        } catch (const std::exception& e) {
            if (hub) hub->GetWallet().TakeBackRubiesReward(grant.rubies);
            co_return giveUp(std::string("the rubies were not saved: ") + e.what());
        }
    }
    // DONE is recorded before the confirmation. If the game stops between the two, the purchase
    // handed over again is answered with Complete and not granted a second time.
    RecordStep(transaction, DoneStep);
    // The library is fetched afresh and not through the component, so the purchase is confirmed
    // even if the component is gone by now.
    if (services::InAppPurchasing* library = services::Services::Purchasing()) {
        library->ConfirmPendingPurchase(product);
    }
    Log::Info("Purchase " + transaction + " of " + product.Definition.Id + " granted and confirmed.");
    if (self) self->granting_.erase(transaction);
}

// Loads all flags into a local list first and applies them after the last wait, so one test of
// self covers all the changes. A bundle ends as bought, not bought or, after a failed load, still
// unknown with its button off.
engine::Task<void> IAPManager::InitializeBundleButtons() {
    engine::Ref<IAPManager> self(this);
    SaveGameManager* saves = SaveGameManager::Instance();
    if (!saves) {
        Log::Error("No save manager: the bundle buttons stay disabled.");
        co_return;
    }
    bool allLoaded = true;
    std::vector<std::pair<std::string, bool>> loaded;
    for (const char* key : {WelcomeBundleKey, SeasonalBundleKey, FurnitureBundleKey}) {
        CloudLoadResult<std::string> flag = co_await saves->LoadDataWithRetryChecked(key, 3, 1000);
        if (flag.IsFailed()) {
            // Unknown is not "not bought": the button stays off rather than sell the bundle twice.
            Log::Error("The flag " + std::string(key) + " did not load; its bundle stays disabled.");
            allLoaded = false;
            continue;
        }
        // An absent flag and any text other than "true" both count as not bought.
        loaded.emplace_back(key, flag.IsPresent() && flag.value == "true");
    }
    if (!self) co_return;
    for (const auto& [key, bought] : loaded) {
        if (bought) {
            self->MarkBought(key);
            continue;
        }
        std::optional<bool>& state = key == WelcomeBundleKey    ? self->welcomeBought_
                                     : key == SeasonalBundleKey ? self->seasonalBought_
                                                                : self->furnitureBought_;
        // A purchase processed meanwhile has marked it already.
        if (state.value_or(false)) continue;
        state = false;
        if (engine::Button* button = self->ButtonFor(key)) button->interactable = true;
    }
    self->flagsLoaded_ = allLoaded;
}

// Takes its strings by value because it suspends while saving. A missing save manager gives false
// like a failed save, and the caller decides what follows: GrantAndConfirm gives up, while the
// furniture purchase logs an error.
engine::Task<bool> IAPManager::SaveBundlePurchaseToCloud(std::string key, std::string value) {
    SaveGameManager* saves = SaveGameManager::Instance();
    if (!saves) co_return false;
    std::map<std::string, std::string> flag{{key, value}};
    engine::Task<bool> saving = saves->SaveDataWithRetryChecked(std::move(flag), 3, 1000);
    co_return co_await saving;
}

void IAPManager::BuyFurnitureBundle() {
    StoreCatalogManager* store = StoreCatalogManager::Instance();
    if (!store) {
        Log::Error("No store to buy the furniture bundle in.");
        return;
    }
    // An empty state means the flag has not been loaded, and that blocks the sale just as a
    // finished purchase does.
    if (!furnitureBought_.has_value() || *furnitureBought_) {
        Log::Warning("The furniture bundle is not on sale now.");
        return;
    }
    engine::Ref<IAPManager> self(this);
    store->ShowPurchaseConfirmation(StoreCatalogManager::FurnitureBundleId, "Furniture Bundle", [self] {
        // The catalog is looked up again because it may have gone while the confirmation was open.
        StoreCatalogManager* catalog = StoreCatalogManager::Instance();
        if (!catalog) return;
        catalog->ProcessVirtualPurchase(StoreCatalogManager::FurnitureBundleId, [self] {
            if (self) self->MarkBought(FurnitureBundleKey);
            // The lambda captures nothing and receives the reference as a parameter. Parameters
            // are copied into the coroutine's frame, whereas captures would live in the temporary
            // lambda object, which is gone once this statement ends.
            engine::FireAndForget(
                [](engine::Ref<IAPManager> owner) -> engine::Task<void> {
                    if (!owner) co_return;
                    if (!co_await owner->SaveBundlePurchaseToCloud(FurnitureBundleKey, "true")) {
                        Log::Error("The flag FurnitureBundlePurchased was not stored.");
                    }
                }(self),
                "Storing the furniture bundle's flag");
        });
    });
}

// Changes only the local state, the button and the image; storing the flag is up to the caller.
// Any key other than the welcome and seasonal ones is taken as the furniture bundle, so only the
// three flag keys may be passed.
void IAPManager::MarkBought(const std::string& flagKey) {
    std::optional<bool>& state = flagKey == WelcomeBundleKey    ? welcomeBought_
                                 : flagKey == SeasonalBundleKey ? seasonalBought_
                                                                : furnitureBought_;
    state = true;
    if (engine::Button* button = ButtonFor(flagKey)) button->interactable = false;
    engine::GameObject* image = flagKey == WelcomeBundleKey    ? WelcomeBundleUnavailableImage.Get()
                                : flagKey == SeasonalBundleKey ? SeasonalBundleUnavailableImage.Get()
                                                               : FurnitureBundleUnavailableImage.Get();
    if (image) image->SetActive(true);
}

void IAPManager::DisableBundleButtons() {
    for (const char* key : {WelcomeBundleKey, SeasonalBundleKey, FurnitureBundleKey}) {
        if (engine::Button* button = ButtonFor(key)) button->interactable = false;
    }
}

// Null means an unknown key or a button that is not bound, so callers test the result.
engine::Button* IAPManager::ButtonFor(const std::string& flagKey) const {
    if (flagKey == WelcomeBundleKey) return WelcomeBundleButton.Get();
    if (flagKey == SeasonalBundleKey) return SeasonalBundleButton.Get();
    if (flagKey == FurnitureBundleKey) return FurnitureBundleButton.Get();
    return nullptr;
}

// An unknown transaction, or an entry that is not a list, gives an empty set and so counts as
// nothing done yet.
std::set<std::string> IAPManager::StepsDone(const std::string& transactionId) {
    std::set<std::string> out;
    nlohmann::json steps = ReadSteps();
    auto it = steps.find(transactionId);
    if (it == steps.end() || !it->is_array()) return out;
    for (const nlohmann::json& step : *it) {
        if (step.is_string()) out.insert(step.get<std::string>());
    }
    return out;
}

// Reads the whole record anew, appends the step and flushes at once, so that a step stays recorded
// if the game is killed right afterwards.
void IAPManager::RecordStep(const std::string& transactionId, const std::string& step) {
    nlohmann::json steps = ReadSteps();
    // Indexing creates a null entry for a new transaction, which the next line turns into an empty
    // list.
    nlohmann::json& list = steps[transactionId];
    if (!list.is_array()) list = nlohmann::json::array();
    list.push_back(step);
    // Transaction ids grow, so the object's order is the purchases'; only finished ones are dropped.
    while (steps.size() > KeptGrants) {
        // The end position stands for "none found". With 201 entries the first one holding DONE is
        // erased, leaving 200; if no entry is finished, the loop stops and the record stays
        // longer, because dropping an open grant would lose its steps.
        auto oldest = steps.end();
        for (auto it = steps.begin(); it != steps.end(); ++it) {
            if (it.value().is_array() && std::find(it.value().begin(), it.value().end(), DoneStep) != it.value().end()) {
                oldest = it;
                break;
            }
        }
        if (oldest == steps.end()) break;
        steps.erase(oldest);
    }
    engine::PlayerPrefs::SetString(GrantedStepsKey, steps.dump());
    engine::PlayerPrefs::Save();
}

// Gives nothing when no manager is found. The bought values keep their third state, so the report
// can tell a flag that is not loaded from one that says not bought.
std::optional<IAPReportValues> IAPManager::ReadReportValues() {
    const IAPManager* iap = engine::FindObjectOfType<IAPManager>(true);
    if (!iap) return std::nullopt;
    IAPReportValues values;
    auto bundle = [iap](const std::optional<bool>& bought, const std::string& key) {
        BundleReportValues b;
        b.bought = bought;
        if (const engine::Button* button = iap->ButtonFor(key)) b.interactable = button->interactable;
        return b;
    };
    values.welcome = bundle(iap->welcomeBought_, WelcomeBundleKey);
    values.seasonal = bundle(iap->seasonalBought_, SeasonalBundleKey);
    values.furniture = bundle(iap->furnitureBought_, FurnitureBundleKey);
    // Without a purchase library the pending value keeps its default.
    if (const services::InAppPurchasing* library = services::Services::Purchasing()) {
        values.pending = library->PendingPurchases();
    }
    return values;
}

} // namespace game

// The quoted names are separate from the C++ members, so renaming a member leaves the registered
// name as it is.
DAYLILY_COMPONENT(game::IAPManager) {
    using I = game::IAPManager;
    d.Field("priceCoins150Text", &I::priceCoins150Text);
    d.Field("priceCoins500Text", &I::priceCoins500Text);
    d.Field("priceCoins1250Text", &I::priceCoins1250Text);
    d.Field("priceCoins3000Text", &I::priceCoins3000Text);
    d.Field("priceRubies100Text", &I::priceRubies100Text);
    d.Field("priceRubies210Text", &I::priceRubies210Text);
    d.Field("priceRubies520Text", &I::priceRubies520Text);
    d.Field("priceRubies1250Text", &I::priceRubies1250Text);
    d.Field("priceRubies2500Text", &I::priceRubies2500Text);
    d.Field("priceWelcomeBundleText", &I::priceWelcomeBundleText);
    d.Field("priceSeasonalBundleText", &I::priceSeasonalBundleText);
    d.Field("priceFurnitureBundleText", &I::priceFurnitureBundleText);
    d.Field("inventoryManager", &I::inventoryManager);
    d.Field("WelcomeBundleButton", &I::WelcomeBundleButton);
    d.Field("SeasonalBundleButton", &I::SeasonalBundleButton);
    d.Field("FurnitureBundleButton", &I::FurnitureBundleButton);
    d.Field("WelcomeBundleUnavailableImage", &I::WelcomeBundleUnavailableImage);
    d.Field("SeasonalBundleUnavailableImage", &I::SeasonalBundleUnavailableImage);
    d.Field("FurnitureBundleUnavailableImage", &I::FurnitureBundleUnavailableImage);
    // The product id comes in as the action's argument, so one action can serve all the products
    // sold through the library.
    d.Action("BuyProductID", &I::BuyProductID);
    d.Action("BuyFurnitureBundle", &I::BuyFurnitureBundle);
}
