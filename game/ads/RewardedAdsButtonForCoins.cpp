/*
 * Pays coins for a completed ad and then locks the button for a day. Start requests the ad, reads
 * the stored end time and either frees the button or starts the countdown. PayReward sets and
 * stores a new end time once the coins are saved, then starts the countdown again. The flag
 * isCooldownActive_ links these steps: MayEnable reads it, so an ad that loads during the
 * cool-down leaves the button off.
 */
#include "game/ads/RewardedAdsButtonForCoins.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/daily/DeviceUtcTime.hpp"
#include "game/profile/InventoryManager.hpp"

#include <cstdio>

namespace game {

using engine::DateTime;
using engine::Log;

// Subtracting one tick before dividing rounds an exact second down: 3661 s left gives 3660 and
// shows 01:01:00, while 1.5 s left gives 1 and shows 00:00:01. Zero or negative input shows
// 00:00:00.
std::string RewardedAdsButtonForCoins::CountdownText(std::int64_t remainingTicks) {
    // Whole seconds before the due one: a fresh day-long cool-down shows 23:59:59.
    const std::int64_t seconds = remainingTicks > 0 ? (remainingTicks - 1) / DateTime::TicksPerSecond : 0;
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600 % 24),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

void RewardedAdsButtonForCoins::Start() {
    SetupAdButton();
    // Absent or unreadable: available now.
    std::optional<DateTime> stored =
        DateTime::ParseIso8601(engine::PlayerPrefs::GetString(NextAvailableTimeKey, ""));
    nextAvailableTime_ = stored.value_or(DateTime());
    // Must follow the assignment above, because the check compares the clock with
    // nextAvailableTime_.
    CheckButtonState();
}

void RewardedAdsButtonForCoins::CheckButtonState() {
    if (DeviceUtcTime::Now() >= nextAvailableTime_) {
        EndCooldown();
        return;
    }
    isCooldownActive_ = true;
    if (engine::Button* button = _showAdButton.Get()) button->interactable = false;
    StartRoutine(Countdown());
}

void RewardedAdsButtonForCoins::EndCooldown() {
    isCooldownActive_ = false;
    if (engine::Button* button = _showAdButton.Get()) button->interactable = true;
    if (engine::Text* text = countdownText.Get()) text->text = ReadyText;
}

engine::Routine RewardedAdsButtonForCoins::Countdown() {
    while (isCooldownActive_) {
        // The remaining time is taken from the clock on each pass instead of being counted down,
        // so late wake-ups do not add up to an error.
        const std::int64_t left = nextAvailableTime_.Ticks() - DeviceUtcTime::Now().Ticks();
        if (left <= 0) {
            EndCooldown();
            co_return;
        }
        if (engine::Text* text = countdownText.Get()) text->text = CountdownText(left);
        co_await engine::WaitSeconds(1.0f);
    }
}

void RewardedAdsButtonForCoins::OnRewardEarned() {
    // A second completion that arrives while a payment is still being saved is dropped; PayReward
    // clears the flag when it ends.
    if (paying_) return;
    paying_ = true;
    engine::FireAndForget(PayReward(), "Paying the coin ad's reward");
}

engine::Task<void> RewardedAdsButtonForCoins::PayReward() {
    // The save below suspends this task, and the component may be destroyed meanwhile, so members
    // are reached through this reference afterwards.
    engine::Ref<RewardedAdsButtonForCoins> self(this);
    engine::Ref<InventoryManager> hub = invManager;
    if (!hub) {
        Log::Error("No profile to pay the coin ad's reward to.");
        paying_ = false;
        co_return;
    }
    // The coins are added and shown before the save, so the player sees them without waiting for
    // the cloud.
    hub->GetWallet().AddCoins(RewardCoinsAmount);
    hub->GetWallet().UpdateCoinsUI();
    try {
        co_await hub->GetWallet().SaveCoinsIntoCloud();
    } catch (const std::exception& e) {
        // The coins stay in the local total and go with the next coin save.
        Log::Error(std::string("The coin ad's reward was not saved: ") + e.what());
        // A failed save leaves before the cool-down is set, so no end time is stored for this
        // reward.
        if (self) self->paying_ = false;
        co_return;
    }
    if (!self) co_return;
    self->paying_ = false;
    self->isCooldownActive_ = true;
    if (engine::Button* button = self->_showAdButton.Get()) button->interactable = false;
    Log::Info("Button Pressed!");
    // The day counts from the end of the save, not from the end of the ad. If the sum is not a
    // valid date, the default time is used, which counts as available now.
    self->nextAvailableTime_ = DateTime::FromTicks(DeviceUtcTime::Now().Ticks() + DateTime::TicksPerDay)
                                   .value_or(DateTime());
    engine::PlayerPrefs::SetString(NextAvailableTimeKey, self->nextAvailableTime_.ToIso8601());
    // Flushed now: a quit before the next flush would otherwise lose the cool-down.
    if (!engine::PlayerPrefs::Save()) Log::Error("The coin ad's cool-down could not be stored on the device.");
    self->StartRoutine(self->Countdown());
}

std::optional<CoinAdReportValues> RewardedAdsButtonForCoins::ReadReportValues() {
    const auto* coins = engine::FindObjectOfType<RewardedAdsButtonForCoins>(true);
    if (!coins) return std::nullopt;
    CoinAdReportValues values;
    // A missing button or label leaves its value unset, which the report writes as null.
    if (const engine::Button* button = coins->_showAdButton.Get()) values.interactable = button->interactable;
    if (const engine::Text* text = coins->countdownText.Get()) values.text = text->text;
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::RewardedAdsButtonForCoins) {
    using R = game::RewardedAdsButtonForCoins;
    d.Field("_showAdButton", &R::_showAdButton);
    d.Field("_androidAdUnitId", &R::_androidAdUnitId);
    d.Field("_iOSAdUnitId", &R::_iOSAdUnitId);
    d.Field("RewardCoinsAmount", &R::RewardCoinsAmount);
    d.Field("invManager", &R::invManager);
    d.Field("countdownText", &R::countdownText);
    d.Action("SetupAdButton", &R::SetupAdButton);
}
