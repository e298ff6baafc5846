#pragma once
// The rank rewards: once per process, at launch, the reward of the player's
// place on the board of each stored play date ("DailyHighScoreDate",
// "TomorrowHighScoreDate"), and then the carry of a tomorrow's-map score into
// the daily pair once its day has come. A paid place shows its notice.
//
// Stands beside the leaderboard manager on its object, so it lives as long:
// the manager hands it the notices of each reloaded scene's copy
// (AdoptSceneObjectsOf), and it asks the manager for the day and the board.
//
// Money first: a reward's claim and its grant are booked together, the claim
// first, in one write of the device's booking queue, so the claim is never
// stored without its grant following (a failed balance save, a reload, a quit)
// and a claim that could not be booked pays nothing now and the next launch
// tries again; the next launch reads the claim only once its booking is
// through, so a reward waiting for the server is never paid twice. A play date
// is paid once even when both pairs hold it (one board, one date); and the
// entry is read from the board's period that held the play date, so a
// week-old date is never paid from the week running now.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
} // namespace engine

namespace game {

class InventoryManager;
class LeaderboardManager;

/// One play date settled in this process by the rank rewards (for the report).
struct RewardClaimReportValues {
    /// "DailyHighScoreDate" or "TomorrowHighScoreDate".
    std::string key;
    /// The play date, "MM/dd/yyyy".
    std::string date;
    std::string board;
    /// Nothing when the date was paid already from the other key's claim.
    std::optional<int> rank;
    /// "RUBY" or "COIN"; nothing when the place paid nothing.
    std::optional<std::string> currency;
    int amount = 0;
};

/// The rank rewards of this process (for the report).
struct RewardsReportValues {
    /// The latest reward notice's text; nothing while none was shown.
    std::optional<std::string> notice;
    std::vector<RewardClaimReportValues> claimed;
};

class RankRewards : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    // The reward notices (scene objects), one for each stored play date.
    engine::Ref<engine::GameObject> lastScoreUiPanelDaily;
    engine::Ref<engine::Text> lastScoreUiTextDaily;
    engine::Ref<engine::Image> dailyRewardImg;
    engine::Ref<engine::Text> dailyRewardAmountText;
    engine::Ref<engine::GameObject> lastScoreUiPanelTomorrow;
    engine::Ref<engine::Text> lastScoreUiTextTomorrow;
    engine::Ref<engine::Image> tomorrowRewardImg;
    engine::Ref<engine::Text> tomorrowRewardAmountText;
    /// A notice's picture of the currency paid.
    std::shared_ptr<const engine::Sprite> rubySprite;
    std::shared_ptr<const engine::Sprite> coinSprite;
    /// The scene's profile hub, which pays the rewards. A reloaded scene's
    /// copy hands its own over; CurrentProfile never returns an earlier one.
    engine::Ref<InventoryManager> invManager;

    /// The rank rewards beside the process's leaderboard manager; null without one.
    static RankRewards* Instance();
    /// The scene objects of a reloaded scene's copy, which is on its way out.
    void AdoptSceneObjectsOf(const RankRewards& copy);
    /// What the report shows; nothing without rank rewards.
    static std::optional<RewardsReportValues> ReadReportValues();

    void Start() override;

private:
    /// How one reward for a stored date ended.
    enum class RewardEnd {
        /// Nothing is owed for the date (paid now or before, or it never pays).
        Settled,
        /// The date has not passed yet.
        NotDue,
        /// It could not be settled now; the next launch tries again.
        Failed,
    };
    /// The leaderboard manager on this object: the day and the board.
    LeaderboardManager& Boards() const;
    /// Once per process: the rewards of past days, then the promotion.
    engine::Task<void> RunDailyResults();
    /// The current scene's profile hub; null when it has none.
    InventoryManager* CurrentProfile() const;
    /// Completes with the current scene's hub once it has loaded the profile.
    engine::Task<InventoryManager*> WaitForProfile();
    /// The reward of the daily pair, then of the tomorrow pair.
    engine::Task<void> GetLastPlaythroughScore();
    /// Carries a score of tomorrow's map into the daily pair once its day has
    /// come; never lowers a best already stored for today, and leaves an
    /// unsettled earlier daily date alone (its reward would be lost).
    engine::Task<void> CheckIfTomorrowScoreIsToday();
    /// Pays the rank reward of the play date stored under `scoreDateKey`
    /// once: the claim under `rewardClaimKey` is stored before the grant, and
    /// a date already paid under the other pair's claim (same board, same
    /// date) pays nothing more. The entry is read from the board's period
    /// that held the play date.
    engine::Task<RewardEnd> ProcessRewardForDate(std::string scoreDateKey, std::string rewardClaimKey);
    void ShowRewardNotice(const std::string& scoreDateKey, int rank, const std::string& weekday);

    bool dailyResultsStarted_ = false;
    RewardEnd dailyRewardEnd_ = RewardEnd::Failed;
    RewardsReportValues rewards_;
};

} // namespace game
