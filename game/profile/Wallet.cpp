/*
 * Keeps the running coin and ruby totals and turns what they gained or lost into bookings for the
 * device's queue. A change is the total minus the guard's base, and Booked moves the base along
 * once the change is kept, so nothing is booked twice. Guards and last totals sit in a
 * ProfileSaveState that outlives the wallet, so a save can still be made after OnDestroy. Loading
 * goes the other way: BeginLoad on both guards, a read while the bookings are held back, then
 * LoadSucceeded or LoadFailed for each currency.
 */
#include "game/profile/Wallet.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "game/account/Retry.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/CurrencyBooking.hpp"
#include "services/Services.hpp"
#include "services/economy/EconomyException.hpp"

#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

namespace game {

namespace {

using engine::Log;

constexpr int kBalanceAttempts = 3;
constexpr int kBalanceRetryDelayMilliseconds = 1000;

// A label the scene left unset is skipped, so a caller can pass every label it knows.
void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

// HasSuite goes first: the short circuit keeps Suite() from being called when there is none.
bool IsSignedIn() {
    return services::Services::HasSuite() && services::Services::Suite().Authentication().IsSignedIn();
}

// An empty id stands for nobody signed in; LoadCurrencyBalances tests for it and compares ids to
// notice a change of player.
std::string SignedInPlayer() { return IsSignedIn() ? services::Services::Suite().Authentication().PlayerId() : ""; }

// Any id other than "COIN" lands on the ruby guard, so pass "COIN" or "RUBY" and nothing else.
StoredTotalGuard& GuardOf(ProfileSaveState& state, const std::string& currencyId) {
    return currencyId == "COIN" ? state.coins : state.rubies;
}

/// The wallet's total while it lives, else the total it held when it went.
std::int64_t TotalOf(const ProfileSaveState& state, const std::string& currencyId) {
    if (currencyId == "COIN") return state.wallet ? state.wallet->Coins() : state.coinsLeft;
    return state.wallet ? state.wallet->Rubies() : state.rubiesLeft;
}

/// The booking of the change a currency's local total made since it was last
/// booked; none when it made none. The caller commits it (Booked) once kept.
std::unique_ptr<Booking> CurrencyChangeOf(ProfileSaveState& state, const std::string& currencyId) {
    // With a total of 130 and a base of 100 this books +30; with a total of 90 it books -10.
    const std::int64_t change = TotalOf(state, currencyId) - GuardOf(state, currencyId).Base();
    if (change == 0) return nullptr;
    return std::make_unique<CurrencyBooking>(currencyId, change);
}

/// Books what a currency's total gained; not bound to the wallet: it is made
/// after a reload too, from the totals the wallet held when it went.
engine::Task<void> SaveBalance(std::shared_ptr<ProfileSaveState> state, std::string currencyId) {
    // Both parameters are taken by value, so the coroutine owns them and can still run when the
    // wallet that started it is gone.
    if (!IsSignedIn()) {
        Log::Error("Cannot save the {0} balance {1}: the player is not signed in.", currencyId,
                   TotalOf(*state, currencyId));
        throw std::runtime_error("The " + currencyId + " balance was not saved: the player is not signed in.");
    }
    std::unique_ptr<Booking> change = CurrencyChangeOf(*state, currencyId);
    if (!change) co_return;
    // Read before the move below, which leaves the pointer empty.
    const std::int64_t amount = change->CurrencyChange(currencyId);
    if (!BookingQueue::Ensure().Add(std::move(change))) {
        throw std::runtime_error("The " + currencyId + " balance was not saved: it could not be kept on the device.");
    }
    // Reached only once the queue has kept the booking. After a failed Add the base stays put and
    // the next save covers the amount again: base 100 and total 130 fail to book 30, the total
    // grows to 135, and the next save books 35.
    GuardOf(*state, currencyId).Booked(amount);
}

/// A reward of `amount` (already in the local total), booked under its own
/// id, with what else the total gained and the bookings that go before it.
void BookReward(ProfileSaveState& state, const std::string& currencyId, int amount, Wallet::RewardBooking booking) {
    // Throws before the guard is touched, so after a failure the amount still counts as unbooked.
    if (!IsSignedIn()) {
        throw std::runtime_error("The " + currencyId + " reward was not saved: the player is not signed in.");
    }
    StoredTotalGuard& guard = GuardOf(state, currencyId);
    std::vector<std::unique_ptr<Booking>> bookings = std::move(booking.before);
    // Order in the list matters: the bookings that go before (the claim), then the reward, then
    // the rest. The reward stays a booking of its own because its request id stands for exactly
    // this amount.
    bookings.push_back(std::make_unique<CurrencyBooking>(currencyId, amount, booking.requestId));
    // The rest the total gained (a run's coins) goes with it, as a save of the whole total would.
    const std::int64_t rest = TotalOf(state, currencyId) - guard.Base() - amount;
    // With a base of 100, 30 coins from a run and a reward of 50, the total is 180: the reward
    // books 50 and this books 180 - 100 - 50 = 30. The rest is negative when coins were spent but
    // not yet booked.
    if (rest != 0) bookings.push_back(std::make_unique<CurrencyBooking>(currencyId, rest));
    // One Add for the whole list, so the claim, the reward and the rest are handed over together.
    if (!BookingQueue::Ensure().Add(std::move(bookings))) {
        throw std::runtime_error("The " + currencyId + " reward was not saved: it could not be kept on the device.");
    }
    // The sum is the whole gap between total and base (80 in the example above), so a save right
    // after this finds nothing to book.
    guard.Booked(amount + rest);
}

// A label that is unset or hidden by an inactive parent gives nullopt, which keeps it apart from a
// visible label with empty text.
std::optional<std::string> Shown(const engine::Ref<engine::Text>& label) {
    const engine::Text* text = label.Get();
    if (!text || !text->gameObject()->activeInHierarchy()) return std::nullopt;
    return text->text;
}

} // namespace

// Lets TotalOf read the live totals through the shared state.
void Wallet::Awake() { saves_->wallet = this; }

void Wallet::OnDestroy() {
    // A load of this wallet stops with it; a save waiting for it goes on as after a failed load.
    saves_->coins.AbandonLoads();
    saves_->rubies.AbandonLoads();
    // TotalOf falls back on these copies once the wallet is gone: a total of 130 left here over a
    // base of 100 still books its 30 coins after the reload.
    saves_->coinsLeft = coins_;
    saves_->rubiesLeft = rubies_;
}

void Wallet::UpdateCoinsUI() {
    const std::string text = std::to_string(coins_);
    Show(CoinsUIText, text);
    Show(CoinsInGameUIText, text);
    Show(CoinsInStoreUIText, text);
}

void Wallet::UpdateRubiesUI() {
    const std::string text = std::to_string(rubies_);
    Show(RubiesUIText, text);
    Show(RubiesInStoreUIText, text);
}

// The total grows before the save because the save books the difference to the base. If the save
// fails the amount stays in the total, and the next successful save books it.
engine::Task<void> Wallet::AddCoinsReward(int amount) {
    coins_ += amount;
    UpdateCoinsUI();
    co_await SaveCoinsIntoCloud();
}

engine::Task<void> Wallet::AddRubiesReward(int amount) {
    rubies_ += amount;
    UpdateRubiesUI();
    co_await SaveRubiesIntoCloud();
}

// Nothing here suspends; co_return makes this a coroutine, so what BookReward throws goes to the
// returned task. The amount is already in the total by then, and undoing it is the caller's job,
// through TakeBackCoinsReward.
engine::Task<void> Wallet::AddCoinsReward(int amount, RewardBooking booking) {
    coins_ += amount;
    UpdateCoinsUI();
    BookReward(*saves_, "COIN", amount, std::move(booking));
    co_return;
}

engine::Task<void> Wallet::AddRubiesReward(int amount, RewardBooking booking) {
    rubies_ += amount;
    UpdateRubiesUI();
    BookReward(*saves_, "RUBY", amount, std::move(booking));
    co_return;
}

// Only for an amount that was never booked, since the guard is left alone. With base 100 and total
// 150, taking back 50 leaves no change; had the 50 been booked, the next save would book -50.
void Wallet::TakeBackCoinsReward(int amount) {
    coins_ -= amount;
    UpdateCoinsUI();
}

void Wallet::TakeBackRubiesReward(int amount) {
    rubies_ -= amount;
    UpdateRubiesUI();
}

engine::Task<void> Wallet::RemoveCoins(int amount) {
    coins_ -= amount;
    const std::string text = std::to_string(coins_);
    Show(CoinsUIText, text);
    Show(CoinsInGameUIText, text);
    // The total has dropped below what was booked, so the booking is negative: from 50 and 50,
    // removing 10 books -10.
    co_await SaveCoinsIntoCloud();
}

engine::Task<void> Wallet::RemoveRubies(int amount) {
    rubies_ -= amount;
    Show(RubiesUIText, std::to_string(rubies_));
    co_await SaveRubiesIntoCloud();
}

// Passes on a share of the state rather than the wallet itself, so the save does not depend on the
// wallet staying alive.
engine::Task<void> Wallet::SaveCoinsIntoCloud() { return SaveCoinsIntoCloud(saves_); }

engine::Task<void> Wallet::SaveRubiesIntoCloud() { return SaveBalance(saves_, "RUBY"); }

engine::Task<void> Wallet::SaveCoinsIntoCloud(std::shared_ptr<ProfileSaveState> state) {
    return SaveBalance(std::move(state), "COIN");
}

std::unique_ptr<Booking> Wallet::TakeCoinChange(ProfileSaveState& state) {
    std::unique_ptr<Booking> change = CurrencyChangeOf(state, "COIN");
    // Marked as booked before the caller has stored anything, so the caller must keep the returned
    // booking: no later save will make up for this amount.
    if (change) state.coins.Booked(change->CurrencyChange("COIN"));
    return change;
}

bool Wallet::TakeChargedCost(const std::string& currencyId, std::int64_t amount) {
    if (currencyId == "COIN") {
        coins_ -= amount;
        // The guard has to hear of the cost too. With the total alone lowered, the cost would look
        // like an unbooked change, and the next save would charge it a second time.
        saves_->coins.Charged(amount);
        UpdateCoinsUI();
        return true;
    }
    if (currencyId == "RUBY") {
        rubies_ -= amount;
        saves_->rubies.Charged(amount);
        UpdateRubiesUI();
        return true;
    }
    return false;
}

void Wallet::GetCurrencyBalances() {
    engine::FireAndForget(LoadCurrencyBalances(), "Fetching the currency balances");
}

engine::Task<void> Wallet::LoadCurrencyBalances() {
    StoredTotalGuard& coinGuard = saves_->coins;
    StoredTotalGuard& rubyGuard = saves_->rubies;
    // From here each return path must settle both guards with LoadSucceeded or LoadFailed, because
    // BalancesFailedToLoad waits for both to be settled.
    coinGuard.BeginLoad();
    rubyGuard.BeginLoad();
    // Taken before the first wait, to be compared with whoever is signed in when the answer
    // arrives.
    const std::string player = SignedInPlayer();
    if (player.empty()) {
        Log::Error("Player is not authenticated. Unable to fetch currency balances.");
        coinGuard.LoadFailed();
        rubyGuard.LoadFailed();
        co_return;
    }
    RetryPolicy retry{kBalanceAttempts, kBalanceRetryDelayMilliseconds, CountedFailures::Any,
                      {"", "", "Failed to fetch currency balances after multiple attempts."},
                      {}, "the load of the currency balances"};
    // An exception_ptr shows its type only when rethrown. The economy handler comes first so that
    // its error code reaches the message; the last one takes whatever is not a std::exception.
    retry.describeFailure = [](int attempt, const std::exception_ptr& failure) {
        try {
            std::rethrow_exception(failure);
        } catch (const services::EconomyException& e) {
            return fmt::format("Economy error on attempt {0}: {1} - {2}", attempt, e.ErrorCode(), e.what());
        } catch (const std::exception& e) {
            return fmt::format("Unexpected error on attempt {0}: {1}", attempt, e.what());
        } catch (...) {
            return fmt::format("Unexpected error on attempt {0}: {1}", attempt, engine::DescribeException(failure));
        }
    };
    // Each attempt waits until the player's currency bookings are through and
    // holds those made meanwhile back, so the answer is the stored balance
    // plus exactly what still waits to be booked.
    using Answer = std::pair<std::vector<services::PlayerBalance>, std::shared_ptr<BookingQueue::Hold>>;
    // Captures nothing, so the running coroutine does not depend on the lambda object, which is
    // moved into the retry.
    std::function<engine::Task<Answer>()> attempt = []() -> engine::Task<Answer> {
        std::vector<std::string> currencies{"currency:COIN", "currency:RUBY"};
        engine::Task<std::shared_ptr<BookingQueue::Hold>> settling = BookingQueue::Settle(std::move(currencies));
        std::shared_ptr<BookingQueue::Hold> hold = co_await settling;
        // Without a hold the stored balance may still be about to change, so the attempt fails
        // instead of reading it.
        if (!hold) throw std::runtime_error("The balances still wait for bookings to reach the server.");
        engine::Task<std::vector<services::PlayerBalance>> reading = services::Services::Suite().Economy().GetBalances();
        std::vector<services::PlayerBalance> balances = co_await reading;
        // An empty list counts as a failure, not as a balance of zero.
        if (balances.empty()) throw RetryNow("No balances were returned. Retrying...", RetryNow::Level::Warning);
        co_return Answer{std::move(balances), std::move(hold)};
    };
    engine::Task<RetryResult<Answer>> loading = RunWithRetry<Answer>(std::move(retry), std::move(attempt));
    RetryResult<Answer> answered = co_await loading;
    RetryResult<std::vector<services::PlayerBalance>> result;
    result.end = answered.end;
    // Declared out here so that it lasts past the loop below: the pending changes must be added up
    // while those bookings are still held back.
    std::shared_ptr<BookingQueue::Hold> hold;
    if (answered.value) {
        result.value = std::move(answered.value->first);
        hold = std::move(answered.value->second);
    }
    // Balances of another player must not land in this profile.
    if (!result.value || SignedInPlayer() != player) {
        if (result.end == RetryEnd::PlayerChanged) Log::Error("Failed to fetch currency balances after multiple attempts.");
        coinGuard.LoadFailed();
        rubyGuard.LoadFailed();
        co_return;
    }
    bool coinsFound = false;
    bool rubiesFound = false;
    for (const services::PlayerBalance& balance : *result.value) {
        // What the bookings made while it was read still hold back belongs to the total.
        const std::int64_t waiting =
            BookingQueue::Instance() ? BookingQueue::Instance()->PendingCurrencyChange(balance.CurrencyId) : 0;
        // The first entry of a currency counts and a repeated one is ignored. With 100 stored and
        // 20 waiting the guard gets 120; if coins_ also gained 5 that no booking covers, the total
        // becomes 125.
        if (balance.CurrencyId == "COIN" && !coinsFound) {
            coinsFound = true;
            coins_ = coinGuard.LoadSucceeded(balance.Balance + waiting, coins_);
            Log::Info("Owned Coins: {0}", coins_);
        } else if (balance.CurrencyId == "RUBY" && !rubiesFound) {
            rubiesFound = true;
            rubies_ = rubyGuard.LoadSucceeded(balance.Balance + waiting, rubies_);
            Log::Info("Owned Rubies: {0}", rubies_);
        }
    }
    // A currency the answer left out is still unknown: it is not saved over.
    if (!coinsFound) coinGuard.LoadFailed();
    if (!rubiesFound) rubyGuard.LoadFailed();
    // Also redraws a currency the answer left out, with its unchanged local total.
    UpdateCoinsUI();
    UpdateRubiesUI();
}

std::optional<LabelsReportValues> Wallet::ReadLabelsReportValues() {
    const Wallet* wallet = engine::FindObjectOfType<Wallet>(true);
    if (!wallet) return std::nullopt;
    LabelsReportValues values;
    values.menuCoins = Shown(wallet->CoinsUIText);
    values.menuRubies = Shown(wallet->RubiesUIText);
    values.storeCoins = Shown(wallet->CoinsInStoreUIText);
    values.storeRubies = Shown(wallet->RubiesInStoreUIText);
    return values;
}

} // namespace game

// Each name is a literal of its own, so renaming a member leaves its registered name as it was.
DAYLILY_COMPONENT(game::Wallet) {
    using W = game::Wallet;
    d.Field("CoinsUIText", &W::CoinsUIText);
    d.Field("CoinsInGameUIText", &W::CoinsInGameUIText);
    d.Field("CoinsInStoreUIText", &W::CoinsInStoreUIText);
    d.Field("RubiesUIText", &W::RubiesUIText);
    d.Field("RubiesInStoreUIText", &W::RubiesInStoreUIText);
    d.Action("GetCurrencyBalances", &W::GetCurrencyBalances);
    d.Action("UpdateCoinsUI", &W::UpdateCoinsUI);
    d.Action("UpdateRubiesUI", &W::UpdateRubiesUI);
}
