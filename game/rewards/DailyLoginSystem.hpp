#pragma once
// The seven-step login reward. On every local calendar day after the day of
// the first launch the scene start opens the reward popup; its collect button
// grants the next of seven rewards. Steps count collections, not consecutive
// days, and after the seventh the popup never opens again. The state lives in
// the device preference store ("FirstLaunch", "LastLoginDate", "LoginCount");
// today is the local date of the device clock.
//
// The dates are stored as "yyyy-MM-dd", whatever the device's language, so a
// change of language cannot reopen the popup on a day already collected.
//
// The popup opens before the profile hub has loaded the balances; a coin or
// ruby grant saved before that would replace the stored balance. So a collect
// waits for the hub's IsInitialized: the button goes inert at the tap and the
// step is taken once the profile is there.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"

#include <optional>
#include <string>
#include <vector>

namespace game {

class InventoryManager;
class ReplaceAdItem;
class PlayTomorrowsMapItem;

struct LoginReportValues {
    bool popup = false;
    int count = 0;
};

class DailyLoginSystem : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kFirstLaunchKey = "FirstLaunch";
    static constexpr const char* kLastLoginDateKey = "LastLoginDate";
    static constexpr const char* kLoginCountKey = "LoginCount";

    engine::Ref<InventoryManager> invManager;
    engine::Ref<ReplaceAdItem> adItemManager;
    engine::Ref<PlayTomorrowsMapItem> tomorrowTicket;
    engine::Ref<engine::GameObject> rewardPopup;
    engine::Ref<engine::Button> collectButton;
    /// One panel per step, in step order, each with the children "Aquired" and "NotAquired".
    std::vector<engine::Ref<engine::GameObject>> rewardPanels;
    const int totalRewards = 7;

    void Start() override;
    void Update() override;

    /// The popup rule for today.
    bool ShouldShowPopup() const;
    void UpdateRewardUI();
    /// The collect button: taken at once when the profile is loaded, else once it is.
    void CollectReward();
    /// The grant of step day + 1 (day = LoginCount before the collection).
    engine::Task<void> GiveReward(int day);

    /// Today's local date as stored, "yyyy-MM-dd".
    static std::string Today();

    /// The popup and the steps collected, as the run report shows them; none without the component.
    static std::optional<LoginReportValues> ReadReportValues();

private:
    void TakeReward();
    bool collectPending_ = false;
};

} // namespace game
