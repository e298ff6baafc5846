#pragma once
// One reward for each player level from 1 to 50, collected once from the
// rewards screen: coins, rubies, an ad-skipper or a warp ticket. A reward's
// button opens once the level read at the scene start has reached the
// reward's number. The collected ids live in the device preference store
// ("CollectedRewards": "1,2,5" in the order of collection).
//
// A claim is stored before its grant. A consumable grant that fails after
// that stays in "PendingLevelRewards" and is tried again at the next scene
// start, so a failed call to the economy never loses the item.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

class InventoryManager;
class ReplaceAdItem;
class PlayTomorrowsMapItem;

struct LevelReward {
    enum class Kind { Coins, Rubies, AdSkipper, WarpTicket };
    Kind kind;
    int amount;
};

struct LevelRewardsReportValues {
    std::vector<int> open;
    std::vector<int> collected;
};

class LevelRewardsManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr int RewardCount = 50;
    static constexpr const char* kCollectedKey = "CollectedRewards";
    static constexpr const char* kPendingKey = "PendingLevelRewards";

    int CurrentLevel = 0;
    engine::Ref<InventoryManager> invManager;
    std::vector<engine::Ref<engine::Button>> RewardButtons;
    /// The child of a reward button shown once its reward is collected.
    static constexpr const char* CollectedMarkName = "Collected";
    std::vector<int> CollectedRewardsIds;
    engine::Ref<engine::Text> LevelUI;
    engine::Ref<engine::Text> XPProgressUI;
    engine::Ref<ReplaceAdItem> replaceAdItemManager;
    engine::Ref<PlayTomorrowsMapItem> leapTicketManager;
    /// The screen, opened from the menu's rewards button.
    engine::Ref<engine::GameObject> rewardsWindow;

    /// The reward of id 1 to 50.
    static LevelReward RewardOf(int rewardId);

    void Start() override;
    void CollectReward(int rewardId);
    void LoadCollectedRewards();
    void SaveCollectedRewards();
    void CheckLevelAndSetButtonAvailable();
    void UpdateLevelUI();

    void OpenRewards() {
        if (rewardsWindow) rewardsWindow->SetActive(true);
    }
    void CloseRewards() {
        if (rewardsWindow) rewardsWindow->SetActive(false);
    }

    bool IsReady() const { return ready_; }

    /// "1,2,5": the whole numbers among the parts; nothing else.
    static std::vector<int> ParseIds(const std::string& text);
    static std::string JoinIds(const std::vector<int>& ids);

    static std::optional<LevelRewardsReportValues> ReadReportValues();

private:
    engine::Task<void> StartSequence();
    engine::Task<void> Collect(int rewardId);
    /// A consumable grant; true when it went through.
    engine::Task<bool> GiveConsumable(int rewardId);
    void SetPending(int rewardId, bool pending);
    bool ready_ = false;
};

} // namespace game
