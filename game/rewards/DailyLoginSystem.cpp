/*
 * Runs the login reward from the popup to the grant. Start decides whether the popup opens and
 * connects the button; a tap goes to CollectReward, which either calls TakeReward at once or
 * leaves a flag that Update checks until the profile is loaded. TakeReward repeats the popup rule,
 * stores the date and the new count, and starts GiveReward with the old count as the step. The
 * stored preferences decide what is due, while the flag only bridges the wait for the profile.
 */
#include "game/rewards/DailyLoginSystem.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/consumables/PlayTomorrowsMapItem.hpp"
#include "game/consumables/ReplaceAdItem.hpp"
#include "game/daily/StreakTracker.hpp"

namespace game {

using engine::Log;
using engine::PlayerPrefs;

std::string DailyLoginSystem::Today() { return StreakTracker::FormatDate(engine::DeviceClock::LocalDate()); }

void DailyLoginSystem::Start() {
    // The first launch only records its date. Returning here also leaves the button without a
    // listener, so nothing can be collected in this scene.
    if (!PlayerPrefs::HasKey(kFirstLaunchKey)) {
        PlayerPrefs::SetString(kFirstLaunchKey, Today());
        PlayerPrefs::Save();
        if (rewardPopup) rewardPopup->SetActive(false);
        return;
    }
    UpdateRewardUI();
    if (rewardPopup) rewardPopup->SetActive(ShouldShowPopup());
    if (collectButton) collectButton->onClick.AddListener([this] { CollectReward(); });
}

// Three conditions close the popup: all steps taken, today already collected, or today being the
// day of the first launch. TakeReward asks again, so the rule holds at the moment of the grant and
// not just at the scene start.
bool DailyLoginSystem::ShouldShowPopup() const {
    // Read once, so both comparisons use the same date even when midnight passes between them.
    const std::string today = Today();
    if (PlayerPrefs::GetInt(kLoginCountKey, 0) >= totalRewards) return false;
    if (PlayerPrefs::GetString(kLastLoginDateKey, "") == today) return false;
    if (PlayerPrefs::GetString(kFirstLaunchKey, "") == today) return false;
    return true;
}

void DailyLoginSystem::UpdateRewardUI() {
    const int count = PlayerPrefs::GetInt(kLoginCountKey, 0);
    for (size_t i = 0; i < rewardPanels.size(); ++i) {
        engine::GameObject* panel = rewardPanels[i].Get();
        if (!panel) continue;
        engine::GameObject* acquired = panel->FindChild("Aquired");
        engine::GameObject* notAcquired = panel->FindChild("NotAquired");
        if (!acquired || !notAcquired) continue;
        // The count is also the index of the next step: with a count of 3, panels 0 to 2 show as
        // collected and panel 3 is the next one.
        const bool collected = static_cast<int>(i) < count;
        acquired->SetActive(collected);
        notAcquired->SetActive(!collected);
    }
}

void DailyLoginSystem::CollectReward() {
    // While a collect is waiting, further calls are dropped, so one wait leads to one TakeReward.
    if (collectPending_) return;
    collectPending_ = true;
    if (collectButton) collectButton->interactable = false;
    if (invManager && invManager->IsInitialized()) TakeReward();
    else Log::Info("The login reward waits for the player profile.");
}

void DailyLoginSystem::Update() {
    // TakeReward clears the flag first, so this fires once for a waiting collect.
    if (collectPending_ && invManager && invManager->IsInitialized()) TakeReward();
}

void DailyLoginSystem::TakeReward() {
    collectPending_ = false;
    // A second tap of the same day finds the day already collected.
    if (!ShouldShowPopup()) {
        if (rewardPopup) rewardPopup->SetActive(false);
        return;
    }
    PlayerPrefs::SetString(kLastLoginDateKey, Today());
    // The step is the count before the increment: the first collection reads 0, passes 0 to
    // GiveReward and stores 1.
    const int day = PlayerPrefs::GetInt(kLoginCountKey, 0);
    engine::FireAndForget(GiveReward(day), "Granting the login reward");
    PlayerPrefs::SetInt(kLoginCountKey, day + 1);
    PlayerPrefs::Save();
    if (collectButton) collectButton->interactable = true;
    if (rewardPopup) rewardPopup->SetActive(false);
}

// The steps count from 0 here, but the log texts and request ids count from 1. Missing items and
// failed item or skin grants end in the catch below as a log entry; coins and rubies are started
// as separate tasks that this method does not wait for.
engine::Task<void> DailyLoginSystem::GiveReward(int day) {
    // A local reference, copied into the lambdas below, lets them check the hub for themselves
    // without going through this component.
    engine::Ref<InventoryManager> hub = invManager;
    // One id per step, part and device: a step booked again (the game killed
    // before its count was stored) is paid once.
    auto id = [day](const char* part) {
        return BookingQueue::DeviceRequestId("login-" + std::to_string(day + 1) + "-" + part);
    };
    auto coins = [hub, id](int amount) {
        if (hub) engine::FireAndForget(hub->GetWallet().AddCoinsReward(amount, {id("coins"), {}}), "Saving the login reward's coins");
    };
    auto rubies = [hub, id](int amount) {
        if (hub) {
            engine::FireAndForget(hub->GetWallet().AddRubiesReward(amount, {id("rubies"), {}}), "Saving the login reward's rubies");
        }
    };
    try {
        switch (day) {
        case 0: Log::Info("Day 1 Reward: 50 Coins"); coins(50); break;
        case 1: Log::Info("Day 2 Reward: 5 Rubies"); rubies(5); break;
        case 2: Log::Info("Day 3 Reward: 100 Coins"); coins(100); break;
        case 3: Log::Info("Day 4 Reward: 200 Coins"); coins(200); break;
        case 4: Log::Info("Day 5 Reward: 20 Rubies"); rubies(20); break;
        case 5: {
            Log::Info("Day 6 Reward: Ad skipper");
            // The reference set in the scene comes first; the search is the fallback when none is
            // set.
            ReplaceAdItem* item = adItemManager ? adItemManager.Get() : engine::FindObjectOfType<ReplaceAdItem>(true);
            if (!item) throw std::runtime_error("no ad-skipper item in the scene");
            engine::Task<void> granting = item->GiveReplaceAdItem(id("adskipper"));
            co_await granting;
            break;
        }
        case 6: {
            // Three grants share this step, so the part name keeps their ids apart. The coins are
            // started before the ticket is looked up and so do not depend on it.
            Log::Info("Day 7 Reward: 200 Coins, Warp ticket and a skin");
            coins(200);
            PlayTomorrowsMapItem* ticket =
                tomorrowTicket ? tomorrowTicket.Get() : engine::FindObjectOfType<PlayTomorrowsMapItem>(true);
            if (!ticket) throw std::runtime_error("no warp ticket item in the scene");
            engine::Task<void> ticketGrant = ticket->GiveWarpTicketItem(id("ticket"));
            co_await ticketGrant;
            if (hub) {
                engine::Task<void> skinGrant = hub->GetOwnedInventory().GiveSkinIfNotOwned(3, "SKIN_3_RED_FROG", id("skin"));
                co_await skinGrant;
            }
            break;
        }
        // A step outside 0 to 6 grants nothing.
        default: Log::Info("All rewards claimed!"); break;
        }
    } catch (const std::exception& e) {
        Log::Error("The login reward of day {0} failed: {1}", day + 1, e.what());
    }
}

std::optional<LoginReportValues> DailyLoginSystem::ReadReportValues() {
    const DailyLoginSystem* login = engine::FindObjectOfType<DailyLoginSystem>(true);
    if (!login) return std::nullopt;
    // A popup that is switched on under an inactive parent is reported as closed.
    return LoginReportValues{login->rewardPopup && login->rewardPopup->activeInHierarchy(),
                             PlayerPrefs::GetInt(kLoginCountKey, 0)};
}

} // namespace game

DAYLILY_COMPONENT(game::DailyLoginSystem) {
    using T = game::DailyLoginSystem;
    d.Field("invManager", &T::invManager);
    d.Field("adItemManager", &T::adItemManager);
    d.Field("tomorrowTicket", &T::tomorrowTicket);
    d.Field("rewardPopup", &T::rewardPopup);
    d.Field("collectButton", &T::collectButton);
    d.Field("rewardPanels", &T::rewardPanels);
}
