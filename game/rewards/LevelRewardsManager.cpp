/*
 * Hands out the fixed reward of each player level. StartSequence waits for the profile, reads the
 * level, loads the collected ids and sets up the buttons, then retries grants left over from
 * earlier. A button press runs Collect, which records the claim in memory and in the preferences
 * before it grants anything. Coins and rubies go to the wallet, while ad-skippers and warp tickets
 * go through GiveConsumable and stay on the pending list until that succeeds. Reward ids start at
 * 1, while the table and the button list start at 0.
 */
#include "game/rewards/LevelRewardsManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "game/consumables/ReplaceAdItem.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace game {

using engine::Log;
using engine::PlayerPrefs;
using Kind = LevelReward::Kind;

namespace {
// These short names keep the table below readable as a grid; the number is the amount.
constexpr LevelReward C(int n) { return {Kind::Coins, n}; }
constexpr LevelReward R(int n) { return {Kind::Rubies, n}; }
constexpr LevelReward Ad{Kind::AdSkipper, 1};
constexpr LevelReward Warp{Kind::WarpTicket, 1};

// The position is the reward id minus one, so inserting an entry shifts the rewards after it,
// including ids that players have already collected. Leaving one out still compiles: the array
// fills up at the end with zero coins.
constexpr std::array<LevelReward, LevelRewardsManager::RewardCount> kRewards = {
    R(5),  R(5),  C(10), R(5),   Ad,     C(10),  R(5),  C(25),  C(25),  R(10),  // 1-10
    Ad,    C(50), C(10), C(10),  C(75),  R(10),  R(5),  Ad,     C(100), Warp,   // 11-20
    C(30), C(20), C(10), Ad,     R(10),  C(50),  C(20), C(10),  C(5),   R(50),  // 21-30
    R(5),  R(10), R(15), C(50),  C(50),  C(150), R(50), R(50),  C(150), R(50),  // 31-40
    R(10), R(10), R(5),  R(5),   C(100), Warp,   Ad,    Ad,     R(200), R(300), // 41-50
};
} // namespace

namespace {
/// One id per reward and device: a reward booked again (the game killed before
/// its collection was recorded) is paid once.
std::string RequestIdOf(int rewardId) { return BookingQueue::DeviceRequestId("level-reward-" + std::to_string(rewardId)); }
} // namespace

// Id 5 reads index 4, an ad-skipper, and id 20 reads index 19, a warp ticket. An id outside 1 to
// 50 gives zero coins and does not read past the table.
LevelReward LevelRewardsManager::RewardOf(int rewardId) {
    if (rewardId < 1 || rewardId > RewardCount) return C(0);
    return kRewards[static_cast<size_t>(rewardId - 1)];
}

// Splits at commas and drops what is not entirely a whole number. "1,,x,5" gives 1 and 5: the
// empty part and "x" fall out. A blank before a number also drops it, since from_chars does not
// skip spaces, as does a number too large for an int.
std::vector<int> LevelRewardsManager::ParseIds(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        int value = 0;
        auto [ptr, ec] = std::from_chars(first, last, value);
        if (ec == std::errc() && ptr == last && first != last) ids.push_back(value);
        // After the last part, end equals the size, so start becomes size plus one and the loop
        // ends.
        start = end + 1;
    }
    return ids;
}

// The counterpart of ParseIds: the order is kept, and an empty list gives an empty text, which
// parses back to an empty list.
std::string LevelRewardsManager::JoinIds(const std::vector<int>& ids) {
    std::string text;
    for (size_t i = 0; i < ids.size(); ++i) text += (i ? "," : "") + std::to_string(ids[i]);
    return text;
}

void LevelRewardsManager::Start() { engine::FireAndForget(StartSequence(), "Starting the level rewards"); }

engine::Task<void> LevelRewardsManager::StartSequence() {
    while (!(invManager && invManager->IsInitialized())) co_await engine::NextFrame();
    // The order matters: the buttons depend on both the level and the collected ids, so these must
    // be in place before the buttons are set up.
    CurrentLevel = invManager->GetPlayerExperience().PlayerLevel();
    LoadCollectedRewards();
    CheckLevelAndSetButtonAvailable();
    UpdateLevelUI();
    // Set before the retries, so readiness does not wait for grants that may take long or fail
    // again.
    ready_ = true;
    // Grants that failed after their claim was stored, in a scene before this one.
    for (int id : ParseIds(PlayerPrefs::GetString(kPendingKey, ""))) {
        Log::Info("Retrying the grant of level reward {0}.", id);
        // The loop walks a list parsed beforehand, so SetPending can rewrite the stored one
        // meanwhile. An id whose grant fails again stays stored for the next start.
        if (co_await GiveConsumable(id)) SetPending(id, false);
    }
}

// Appends without clearing, so a second call on the same object would list the stored ids twice.
void LevelRewardsManager::LoadCollectedRewards() {
    for (int id : ParseIds(PlayerPrefs::GetString(kCollectedKey, ""))) CollectedRewardsIds.push_back(id);
}

void LevelRewardsManager::SaveCollectedRewards() {
    PlayerPrefs::SetString(kCollectedKey, JoinIds(CollectedRewardsIds));
    PlayerPrefs::Save();
}

namespace {

/// A collected reward and a locked one are both off; the button's mark (its
/// child "Collected", where the scene gives one) tells them apart.
void MarkCollected(engine::Button& button, bool collected) {
    if (engine::GameObject* mark = button.gameObject()->FindChild(LevelRewardsManager::CollectedMarkName))
        mark->SetActive(collected);
}

} // namespace

// Button i belongs to reward i + 1. At level 3, rewards 1 to 3 open unless collected, and from 4
// on they are off. Empty slots in the list are skipped without shifting the numbers of the others.
void LevelRewardsManager::CheckLevelAndSetButtonAvailable() {
    for (size_t i = 0; i < RewardButtons.size(); ++i) {
        engine::Button* button = RewardButtons[i].Get();
        if (!button) continue;
        const int id = static_cast<int>(i) + 1;
        const bool collected =
            std::find(CollectedRewardsIds.begin(), CollectedRewardsIds.end(), id) != CollectedRewardsIds.end();
        MarkCollected(*button, collected);
        if (CurrentLevel < id || collected) {
            button->interactable = false;
            continue;
        }
        button->interactable = true;
        // Clearing first keeps a repeated call from stacking listeners that would each collect on
        // one press.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([this, id] { CollectReward(id); });
    }
}

void LevelRewardsManager::UpdateLevelUI() {
    if (!invManager) return;
    const PlayerExperience& experience = invManager->GetPlayerExperience();
    // The rank is read afresh here, while the buttons go by CurrentLevel; a level gained since the
    // scene start shows in this text before it opens a button.
    if (LevelUI) LevelUI->text = "Rank: " + std::to_string(experience.PlayerLevel());
    if (XPProgressUI)
        XPProgressUI->text = std::to_string(experience.TotalCollectedScore()) + " / " +
                             std::to_string(experience.NextLevelThreshold()) + " XP";
}

void LevelRewardsManager::CollectReward(int rewardId) {
    engine::FireAndForget(Collect(rewardId), "Collecting a level reward");
}

void LevelRewardsManager::SetPending(int rewardId, bool pending) {
    std::vector<int> ids = ParseIds(PlayerPrefs::GetString(kPendingKey, ""));
    // Removing the id first keeps it from appearing twice: with "5,11" stored, marking 5 again
    // gives "11,5". Clearing an id that is not stored changes nothing.
    std::erase(ids, rewardId);
    if (pending) ids.push_back(rewardId);
    PlayerPrefs::SetString(kPendingKey, JoinIds(ids));
    PlayerPrefs::Save();
}

// Turns a missing item or a failed grant into false, so the caller can leave the id pending. Coins
// and rubies match neither branch and return true without granting anything. A retry builds the
// same request id as the first attempt.
engine::Task<bool> LevelRewardsManager::GiveConsumable(int rewardId) {
    const LevelReward reward = RewardOf(rewardId);
    try {
        if (reward.kind == Kind::AdSkipper) {
            ReplaceAdItem* item =
                replaceAdItemManager ? replaceAdItemManager.Get() : engine::FindObjectOfType<ReplaceAdItem>(true);
            if (!item) throw std::runtime_error("no ad-skipper item in the scene");
            engine::Task<void> granting = item->GiveReplaceAdItem(RequestIdOf(rewardId));
            co_await granting;
        } else if (reward.kind == Kind::WarpTicket) {
            PlayTomorrowsMapItem* item =
                leapTicketManager ? leapTicketManager.Get() : engine::FindObjectOfType<PlayTomorrowsMapItem>(true);
            if (!item) throw std::runtime_error("no warp ticket item in the scene");
            engine::Task<void> granting = item->GiveWarpTicketItem(RequestIdOf(rewardId));
            co_await granting;
        }
    } catch (const std::exception& e) {
        Log::Error("The grant of level reward {0} failed: {1}", rewardId, e.what());
        co_return false;
    }
    co_return true;
}

engine::Task<void> LevelRewardsManager::Collect(int rewardId) {
    // Checked here as well as on the button, since CollectReward is public and can be called with
    // other ids.
    if (rewardId < 1 || rewardId > RewardCount || CurrentLevel < rewardId) co_return;
    if (std::find(CollectedRewardsIds.begin(), CollectedRewardsIds.end(), rewardId) != CollectedRewardsIds.end())
        co_return;
    const LevelReward reward = RewardOf(rewardId);
    const bool consumable = reward.kind == Kind::AdSkipper || reward.kind == Kind::WarpTicket;
    // The id enters the list before the first wait in this coroutine, so a second call for the
    // same reward finds it and stops above.
    CollectedRewardsIds.push_back(rewardId);
    // The pending mark is saved before the collected list. If the game is killed between the two,
    // the grant is still retried; in the reverse order the reward would count as collected with
    // nothing left to retry.
    if (consumable) SetPending(rewardId, true);
    SaveCollectedRewards();
    // The scene may have fewer buttons than there are rewards, or empty slots among them.
    if (static_cast<size_t>(rewardId - 1) < RewardButtons.size() && RewardButtons[rewardId - 1]) {
        RewardButtons[rewardId - 1]->interactable = false;
        MarkCollected(*RewardButtons[rewardId - 1], true);
    }

    // The wallet saves on its own and is not awaited, so the log line at the end marks the claim
    // and not a finished save.
    if (reward.kind == Kind::Coins && invManager) {
        engine::FireAndForget(invManager->GetWallet().AddCoinsReward(reward.amount, {RequestIdOf(rewardId), {}}),
                              "Saving a level reward's coins");
    } else if (reward.kind == Kind::Rubies && invManager) {
        engine::FireAndForget(invManager->GetWallet().AddRubiesReward(reward.amount, {RequestIdOf(rewardId), {}}),
                              "Saving a level reward's rubies");
    } else if (consumable) {
        // On failure the id stays pending while the reward remains marked as collected, which
        // leaves the retry to the next StartSequence.
        if (!co_await GiveConsumable(rewardId)) co_return;
        SetPending(rewardId, false);
    }
    Log::Info("Collected reward: " + std::to_string(rewardId));
}

// Open rewards are taken from the buttons' current state, not worked out again from the level, so
// the report shows what a player could press.
std::optional<LevelRewardsReportValues> LevelRewardsManager::ReadReportValues() {
    const LevelRewardsManager* m = engine::FindObjectOfType<LevelRewardsManager>(true);
    if (!m) return std::nullopt;
    LevelRewardsReportValues values;
    for (size_t i = 0; i < m->RewardButtons.size(); ++i)
        if (m->RewardButtons[i] && m->RewardButtons[i]->interactable) values.open.push_back(static_cast<int>(i) + 1);
    values.collected = m->CollectedRewardsIds;
    return values;
}

} // namespace game

DAYLILY_COMPONENT(game::LevelRewardsManager) {
    using T = game::LevelRewardsManager;
    d.Field("invManager", &T::invManager);
    d.Field("RewardButtons", &T::RewardButtons);
    d.Field("LevelUI", &T::LevelUI);
    d.Field("XPProgressUI", &T::XPProgressUI);
    d.Field("replaceAdItemManager", &T::replaceAdItemManager);
    d.Field("leapTicketManager", &T::leapTicketManager);
    d.Field("rewardsWindow", &T::rewardsWindow);
    d.Action("OpenRewards", &T::OpenRewards);
    d.Action("CloseRewards", &T::CloseRewards);
}
