#pragma once
// The menu's coin ad: 35 coins for a completed ad, at most once a day. The
// cool-down's end is kept in the device preference "NextAvailableTime"
// (ISO 8601 UTC), flushed to storage as soon as it is set, so a quit right
// after the reward keeps it; while it runs the label counts down "HH:MM:SS".

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DateTime.hpp"
#include "game/ads/RewardedAdButtonBase.hpp"

#include <optional>

namespace game {

class InventoryManager;

struct CoinAdReportValues {
    std::optional<bool> interactable;
    std::optional<std::string> text;
};

class RewardedAdsButtonForCoins : public RewardedAdButtonBase {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* NextAvailableTimeKey = "NextAvailableTime";
    static constexpr const char* ReadyText = "WATCH AD";

    RewardedAdsButtonForCoins() : RewardedAdButtonBase("Rewarded_Android_Coins", "Rewarded_iOS_Coins2") {}

    int RewardCoinsAmount = 35;
    engine::Ref<InventoryManager> invManager;
    engine::Ref<engine::Text> countdownText;

    bool IsCooldownActive() const { return isCooldownActive_; }
    engine::DateTime NextAvailableTime() const { return nextAvailableTime_; }

    /// "HH:MM:SS" of the whole seconds left, the hours within a day.
    static std::string CountdownText(std::int64_t remainingTicks);

    /// What the report shows; none without the button in the scene.
    static std::optional<CoinAdReportValues> ReadReportValues();

    void Start() override;

protected:
    bool MayEnable() const override { return !isCooldownActive_; }
    void OnRewardEarned() override;

private:
    engine::Task<void> PayReward();
    void CheckButtonState();
    void EndCooldown();
    engine::Routine Countdown();

    engine::DateTime nextAvailableTime_;
    bool isCooldownActive_ = false;
    bool paying_ = false;
};

} // namespace game
