#pragma once
// The player's coins and rubies, beside the profile hub on its object: one per
// scene, rebuilt with every reload.
//
// Coins and rubies live in the economy service; the wallet keeps a local total
// of each, and a save makes the stored balance follow the whole total. A save
// is booked: the change the total made since the last save goes into the
// device's booking queue (BookingQueue), which works out the balance to write
// from the stored balance when it sends it, under a write lock. So a total is
// never written from a value that was never loaded, a save made while the
// balances could not be loaded is kept rather than refused, and it survives a
// failed request, a server that is away and a restart. What the local total
// gained beyond the balance last loaded or booked (coins of a run, a reward
// while the load is on its way) is added to the balance that arrives.
//
// A load of the balances waits until the player's currency bookings are
// through (and counts as failed while they wait for the server), so a new
// scene never starts from a balance that a booking is about to change.
//
// The totals change only through the methods below; the labels follow them.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"
#include "game/profile/Booking.hpp"
#include "game/profile/ProfileSaveState.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// The balance texts as they read on screen; none where the text is not shown.
struct LabelsReportValues {
    std::optional<std::string> menuCoins;
    std::optional<std::string> menuRubies;
    std::optional<std::string> storeCoins;
    std::optional<std::string> storeRubies;
};

class Wallet : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    engine::Ref<engine::Text> CoinsUIText;
    engine::Ref<engine::Text> CoinsInGameUIText;
    engine::Ref<engine::Text> CoinsInStoreUIText;
    engine::Ref<engine::Text> RubiesUIText;
    engine::Ref<engine::Text> RubiesInStoreUIText;

    /// Local coin total (the economy's "COIN" balance once loaded).
    std::int64_t Coins() const { return coins_; }
    /// Local ruby total (the economy's "RUBY" balance once loaded).
    std::int64_t Rubies() const { return rubies_; }

    /// Both balances have been loaded from the economy service in this scene.
    bool BalancesLoaded() const { return saves_->coins.IsLoaded() && saves_->rubies.IsLoaded(); }
    /// The balances are not loaded and no load of them is under way: they
    /// stay unknown until GetCurrencyBalances runs again.
    bool BalancesFailedToLoad() const {
        return !BalancesLoaded() && saves_->coins.IsSettled() && saves_->rubies.IsSettled();
    }

    /// Adds to the local coin total only: no label refresh, no save.
    void AddCoins(int amount) { coins_ += amount; }
    /// Adds to the local ruby total only.
    void AddRubies(int amount) { rubies_ += amount; }
    /// How a reward is booked beside its amount.
    struct RewardBooking {
        /// The reward's own request id, when the reward may be booked twice
        /// (the game killed before the reward's own record was written): the
        /// amount is then paid once however often it is booked.
        std::string requestId;
        /// Bookings stored with the reward, before it (its claim).
        std::vector<std::unique_ptr<Booking>> before;
    };
    /// Adds, shows, then waits for the save; a failed save reaches the caller
    /// (the local total keeps the new value).
    engine::Task<void> AddCoinsReward(int amount);
    engine::Task<void> AddRubiesReward(int amount);
    engine::Task<void> AddCoinsReward(int amount, RewardBooking booking);
    engine::Task<void> AddRubiesReward(int amount, RewardBooking booking);
    /// A reward whose booking could not be kept leaves the local total again
    /// and the labels show it, so what was never booked is not shown as owned.
    void TakeBackCoinsReward(int amount);
    void TakeBackRubiesReward(int amount);
    /// Takes away (callers check the balance first), shows, waits for the save.
    engine::Task<void> RemoveCoins(int amount);
    engine::Task<void> RemoveRubies(int amount);
    /// A cost the economy service has already charged (the result of a
    /// virtual purchase): taken from the local total of "COIN" or "RUBY" at
    /// once and shown, so no save writes the old total back. False, with
    /// nothing changed, for any other currency.
    bool TakeChargedCost(const std::string& currencyId, std::int64_t amount);
    /// Shows the coin total on the three coin labels.
    void UpdateCoinsUI();
    /// Shows the ruby total on the two ruby labels.
    void UpdateRubiesUI();
    /// Books the change the coin total made since the last save, so the
    /// economy's "COIN" balance follows it; fails when nobody is signed in or
    /// the booking could not be kept on the device.
    virtual engine::Task<void> SaveCoinsIntoCloud();
    /// The same for "RUBY" and the ruby total.
    virtual engine::Task<void> SaveRubiesIntoCloud();
    /// Reloads both balances (three attempts) and shows them; not awaited.
    void GetCurrencyBalances();

    /// The guards and totals the saves work from, shared with the profile
    /// hub; it outlives the wallet, so the saves below can be made after the
    /// scene has gone.
    std::shared_ptr<ProfileSaveState> SaveState() const { return saves_; }
    /// SaveCoinsIntoCloud of the wallet that `state` belongs to, with its
    /// totals when it went if it is gone.
    static engine::Task<void> SaveCoinsIntoCloud(std::shared_ptr<ProfileSaveState> state);
    /// The booking of what the coin total gained since it was last booked
    /// (none when it did not change); from now on it counts as booked. For a
    /// caller that books it together with its own bookings, in one write.
    static std::unique_ptr<Booking> TakeCoinChange(ProfileSaveState& state);

    /// The scene's balance texts as the run report shows them; none without a wallet.
    static std::optional<LabelsReportValues> ReadLabelsReportValues();

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> LoadCurrencyBalances();

    std::int64_t coins_ = 0;
    std::int64_t rubies_ = 0;
    std::shared_ptr<ProfileSaveState> saves_ = std::make_shared<ProfileSaveState>();
};

} // namespace game
