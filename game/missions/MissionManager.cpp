/*
 * Keeps a limited set of missions active, measures them against the profile's statistics and pays
 * coins for finished ones. At start it waits for the sign-in, restores the saved lists and discard
 * times, fills free places and measures progress once the inventory is ready. Later, collecting
 * frees a place at once, while a discarded mission holds its place until its timer ends. Missions
 * are plain pointers to the library's records and are compared by address, so those records have
 * to outlive every list here.
 */
#include "game/missions/MissionManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/DateTime.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "engine/util/ClockRandom.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/missions/MissionProgress.hpp"
#include "game/missions/MissionUI.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>

namespace game {

using engine::DateTime;
using engine::DeviceClock;
using engine::Log;
using engine::PlayerPrefs;

// Start cannot wait itself, so the sequence runs on as a task of its own.
void MissionManager::Start() { engine::FireAndForget(StartSequence(), "Starting the missions"); }

// Turns a saved name back into the library's own pointer. A name the library no longer has gives
// null, and LoadNames drops it.
Mission MissionManager::FindMission(const std::string& name) const {
    if (!missionLibrary) return nullptr;
    for (const auto& m : missionLibrary->missions)
        if (m && m->missionName == name) return m.get();
    return nullptr;
}

std::vector<Mission> MissionManager::LoadNames(const char* key, const char* what) {
    std::vector<Mission> found;
    if (!PlayerPrefs::HasKey(key)) {
        Log::Info("No {0} missions found in saved data.", what);
        return found;
    }
    const std::string text = PlayerPrefs::GetString(key, "");
    // The false turns parse exceptions off: broken text gives a value that is not an object and
    // ends in the warning below.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    auto names = doc.is_object() ? doc.find("missionNames") : doc.end();
    if (!doc.is_object() || names == doc.end() || !names->is_array()) {
        // Read as absent, so a damaged store never stops the missions for good.
        Log::Warning("Saved {0} missions \"{1}\" are not a mission list; counting them as absent.", what, text);
        return found;
    }
    for (const auto& name : *names) {
        if (!name.is_string()) continue;
        Mission m = FindMission(name.get<std::string>());
        // Keeps the saved order and drops unknown names and repeats, so A, B, A loads as A, B.
        if (m && std::find(found.begin(), found.end(), m) == found.end()) found.push_back(m);
    }
    return found;
}

void MissionManager::SaveNames(const char* key, const std::vector<Mission>& missions) {
    nlohmann::json names = nlohmann::json::array();
    for (Mission m : missions) names.push_back(m->missionName);
    PlayerPrefs::SetString(key, nlohmann::json{{"missionNames", names}}.dump());
    PlayerPrefs::Save();
}

// The store holds collected missions, and those count as completed too, so both sets receive them.
// A mission finished but not collected is not stored; UpdateMissionProgress finds it again from
// the statistics.
void MissionManager::LoadCompletedMissions() {
    std::vector<Mission> loaded = LoadNames(kCompletedKey, "completed");
    collectedMissions.insert(loaded.begin(), loaded.end());
    completedMissions.insert(loaded.begin(), loaded.end());
    if (PlayerPrefs::HasKey(kCompletedKey)) Log::Info("Loaded completed missions: {0} missions.", loaded.size());
}

void MissionManager::LoadActiveMissions() {
    std::vector<Mission> loaded = LoadNames(kActiveKey, "active");
    activeMissions.insert(activeMissions.end(), loaded.begin(), loaded.end());
    if (PlayerPrefs::HasKey(kActiveKey)) Log::Info("Loaded active missions: {0} missions.", loaded.size());
}

void MissionManager::SaveActiveMissions() {
    SaveNames(kActiveKey, activeMissions);
    Log::Info("Active missions saved.");
}

// Walks the library instead of the set, so the names are saved in library order.
void MissionManager::SaveCompletedMissions() {
    std::vector<Mission> collected;
    if (missionLibrary)
        for (const auto& m : missionLibrary->missions)
            if (collectedMissions.count(m.get())) collected.push_back(m.get());
    SaveNames(kCompletedKey, collected);
    Log::Info("Completed missions saved.");
}

// The fraction is padded to seven digits because 50000 ticks must read .0050000 and not .50000. A
// time that cannot be converted gives an empty text, which ParseDiscardTime rejects.
std::string MissionManager::FormatDiscardTime(DeviceClock::TimePoint t) {
    std::optional<DateTime> d = DateTime::FromUnixMilliseconds(t.time_since_epoch().count());
    if (!d) return "";
    return fmt::format("{0:04}-{1:02}-{2:02}T{3:02}:{4:02}:{5:02}.{6:07}+00:00", d->Year(), d->Month(), d->Day(),
                       d->Hour(), d->Minute(), d->Second(), d->Ticks() % DateTime::TicksPerSecond);
}

// Date, T and time down to the seconds take 10 + 1 + 8 = 19 characters, with the T at index 10;
// shorter text gives nothing.
std::optional<DeviceClock::TimePoint> MissionManager::ParseDiscardTime(const std::string& text) {
    // A bare date is no discard time.
    if (text.size() < 19 || text[10] != 'T') return std::nullopt;
    std::optional<DateTime> d = DateTime::ParseIso8601(text);
    if (!d) return std::nullopt;
    return DeviceClock::TimePoint{std::chrono::milliseconds{d->UnixMilliseconds()}};
}

// Gives the seconds left, or nothing once the delay is over. After 100 seconds the delay minus 100
// is left; a discard that lies 50 seconds in the future would give the delay plus 50 and is cut to
// the delay.
std::optional<double> MissionManager::RemainingDiscardTime(DeviceClock::TimePoint discarded, DeviceClock::TimePoint now) {
    const double elapsed = std::chrono::duration<double>(now - discarded).count();
    if (elapsed >= MissionReplacementDelay) return std::nullopt;
    // A clock set back after the discard would leave more than a day to wait.
    return std::min(MissionReplacementDelay, MissionReplacementDelay - elapsed);
}

void MissionManager::SaveDiscardTimestamp(Mission mission) {
    PlayerPrefs::SetString(std::string(kDiscardPrefix) + mission->missionName, FormatDiscardTime(DeviceClock::Now()));
    PlayerPrefs::Save();
}

engine::Task<void> MissionManager::StartSequence() {
    // The manager may appear after this component has started, so its existence is awaited before
    // its sign-in.
    if (!AuthenticationManager::Instance())
        co_await engine::WaitUntil([] { return AuthenticationManager::Instance() != nullptr; });
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();

    LoadCompletedMissions();
    LoadActiveMissions();
    if (missionLibrary) {
        for (const auto& m : missionLibrary->missions) {
            const std::string key = std::string(kDiscardPrefix) + m->missionName;
            if (!PlayerPrefs::HasKey(key)) continue;
            const std::string text = PlayerPrefs::GetString(key, "");
            std::optional<DeviceClock::TimePoint> when = ParseDiscardTime(text);
            if (!when) {
                Log::Warning("Discard time \"{0}\" of mission {1} is not a date; counting it as absent.", text,
                             m->missionName);
                continue;
            }
            // The discarded list is rebuilt from the stored times, so time spent with the game
            // closed counts. An expired discard is not listed and its place becomes free.
            if (std::optional<double> left = RemainingDiscardTime(*when, DeviceClock::Now())) {
                if (std::find(discardedMissions.begin(), discardedMissions.end(), m.get()) != discardedMissions.end())
                    continue;
                discardedMissions.push_back(m.get());
                UpdateUIAndStartTimer(m.get(), *left);
            }
        }
    }
    // Needs the collected and discarded missions loaded above; a mission in either must not be
    // active as well.
    std::erase_if(activeMissions, [this](Mission m) {
        return collectedMissions.count(m) ||
               std::find(discardedMissions.begin(), discardedMissions.end(), m) != discardedMissions.end();
    });
    // Discarded missions take up places: with a limit of 3, one active and one discarded leave
    // room for one more.
    while (static_cast<int>(activeMissions.size() + discardedMissions.size()) < maxActiveMissions) {
        const size_t before = activeMissions.size();
        AssignNewMission(nullptr);
        // Nothing was added, so no candidate is left; without this the loop would never end.
        if (activeMissions.size() == before) break;
    }
    // The lists are filled from here on, but progress is not measured until the inventory is
    // ready.
    ready_ = true;

    while (!(inventoryManager && inventoryManager->IsInitialized())) co_await engine::NextFrame();
    UpdateMissionProgress();
    RefreshUI();
    SaveActiveMissions();
    SaveCompletedMissions();
}

// Adds one mission to the active list and saves it, or leaves the list alone when nobody
// qualifies. Callers refresh the UI themselves and have to check that a place is free.
void MissionManager::AssignNewMission(Mission excludedMission) {
    if (!missionLibrary || missionLibrary->missions.empty()) {
        Log::Warning("Mission library is empty. No missions to assign.");
        return;
    }
    auto in = [](const std::vector<Mission>& list, Mission m) {
        return std::find(list.begin(), list.end(), m) != list.end();
    };
    std::vector<Mission> candidates;
    for (const auto& m : missionLibrary->missions) {
        Mission mission = m.get();
        // A null excludedMission excludes nothing, since null entries are already skipped.
        if (!mission || in(activeMissions, mission) || in(discardedMissions, mission) ||
            completedMissions.count(mission) || mission == excludedMission)
            continue;
        candidates.push_back(mission);
    }
    if (candidates.empty()) {
        Log::Warning("No unique missions available to assign.");
        return;
    }
    // Not the shared seeded generator: a pick between the level's draws would
    // change the daily map on this device alone.
    engine::ClockRandom random;
    Mission picked = candidates[random.Range(0, static_cast<int>(candidates.size()))];
    activeMissions.push_back(picked);
    SaveActiveMissions();
    Log::Info("Assigned new mission: " + picked->missionName);
}

// Measures each active mission and marks it completed on reaching its target. It stays active
// until its reward is collected.
void MissionManager::UpdateMissionProgress() {
    for (Mission m : activeMissions) {
        // Without an inventory or a matching rule there is no value; the last measured one, or 0,
        // then stays in force.
        std::optional<int> value = inventoryManager ? MissionProgress(m->missionName, inventoryManager->GetProfileStatistics().Statistics()) : std::nullopt;
        if (!value) {
            Log::Warning("Mission '" + m->missionName + "' not recognized.");
        } else {
            values_[m] = *value;
        }
        if (CurrentValue(m) >= m->targetValue && !completedMissions.count(m)) {
            Log::Info("Mission " + m->missionName + " completed!");
            completedMissions.insert(m);
        }
    }
    SaveCompletedMissions();
    RefreshUI();
}

int MissionManager::CurrentValue(Mission mission) const {
    auto it = values_.find(mission);
    return it == values_.end() ? 0 : it->second;
}

// Tests the measured value and not completedMissions, and is false as soon as a claim has been
// made.
bool MissionManager::IsCollectable(Mission mission) const {
    return CurrentValue(mission) >= mission->targetValue && !collectedMissions.count(mission);
}

void MissionManager::CollectReward(int index) { engine::FireAndForget(CollectRewardAsync(index), "Collecting a mission"); }

engine::Task<void> MissionManager::CollectRewardAsync(int index) {
    if (index < 0 || index >= static_cast<int>(activeMissions.size())) co_return;
    // The pointer is kept because the index may mean another mission by the time the save returns.
    Mission mission = activeMissions[index];
    // One collect per mission: a second tap, or a tap while the save is on its way, pays nothing.
    if (!IsCollectable(mission) || !inventoryManager) co_return;
    // Blocks DiscardMission for this mission until the save has ended either way.
    collecting_.insert(mission);
    // The claim is stored before the coins go, so a reload during the save
    // cannot offer the mission again; a failed save takes both back.
    completedMissions.insert(mission);
    collectedMissions.insert(mission);
    SaveCompletedMissions();
    RefreshUI();
    // This copy is used after the wait and checked again in the handler, as the inventory may be
    // gone by then.
    engine::Ref<InventoryManager> hub = inventoryManager;
    Log::Info("Reward collected: {0} coins", mission->reward);
    hub->GetWallet().AddCoins(mission->reward);
    hub->GetWallet().UpdateCoinsUI();
    try {
        co_await hub->GetWallet().SaveCoinsIntoCloud();
    } catch (const std::exception& e) {
        collecting_.erase(mission);
        // Makes the mission collectable again. For a reward of 50, the 50 coins added above are
        // taken off below.
        collectedMissions.erase(mission);
        SaveCompletedMissions();
        if (hub) {
            hub->GetWallet().AddCoins(-mission->reward);
            hub->GetWallet().UpdateCoinsUI();
        }
        Log::Error("Saving the coins of mission {0} failed: {1}", mission->missionName, e.what());
        RefreshUI();
        co_return;
    }
    collecting_.erase(mission);
    // Removed by value, because positions may have shifted during the save.
    std::erase(activeMissions, mission);
    if (static_cast<int>(activeMissions.size() + discardedMissions.size()) < maxActiveMissions)
        AssignNewMission(nullptr);
    // Saved here too, since AssignNewMission saves nothing when it is not called or finds no
    // candidate.
    SaveActiveMissions();
    RefreshUI();
}

// Moves the mission from active to discarded, so the number of taken places stays the same and no
// replacement is assigned here.
void MissionManager::DiscardMission(int index) {
    if (index < 0 || index >= static_cast<int>(activeMissions.size())) return;
    Mission mission = activeMissions[index];
    // Otherwise a mission could be paid out and still sit among the discarded ones.
    if (IsCollecting(mission)) return;
    activeMissions.erase(activeMissions.begin() + index);
    discardedMissions.push_back(mission);
    // Stored before the active list: if the game stops in between, the next start finds the
    // discard time and takes the mission out of the active list.
    SaveDiscardTimestamp(mission);
    SaveActiveMissions();
    RefreshUI();
}

void MissionManager::RefreshUI() {
    if (missionUI) missionUI->UpdateUI();
}

void MissionManager::UpdateUIAndStartTimer(Mission mission, double remainingTime) {
    StartRoutine(UpdateUIAndStartTimerRoutine(mission, remainingTime));
}

// The refresh comes a frame before the timer starts, so the UI has that frame to react before the
// first countdown update.
engine::Routine MissionManager::UpdateUIAndStartTimerRoutine(Mission mission, double remainingTime) {
    RefreshUI();
    co_await engine::NextFrame();
    StartRoutine(StartMissionReplacementTimer(mission, remainingTime));
}

engine::Routine MissionManager::StartMissionReplacementTimer(Mission mission, double remainingTime) {
    // One countdown per mission; a second would remove it and assign a replacement twice.
    if (timersRunning.count(mission)) {
        Log::Warning("Timer already running for mission: " + mission->missionName);
        co_return;
    }
    timersRunning.insert(mission);
    // Counts in whole steps of a second: 2.5 seconds left shows 2.5, 1.5 and 0.5, and ends after
    // the third wait.
    while (remainingTime > 0) {
        if (missionUI) missionUI->UpdateDiscardedMissionTimer(mission, remainingTime);
        co_await engine::WaitSeconds(1.0f);
        remainingTime -= 1.0;
    }
    timersRunning.erase(mission);
    std::erase(discardedMissions, mission);
    if (missionUI) missionUI->RemoveDiscardedRow(mission);
    // The mission has just left the discarded list and would qualify again, so it is passed as the
    // one to exclude.
    AssignNewMission(mission);
    RefreshUI();
}

// Changes nothing; without a manager it returns no value at all, which differs from a manager with
// empty lists.
std::optional<MissionsReportValues> MissionManager::ReadReportValues() {
    const MissionManager* m = engine::FindObjectOfType<MissionManager>(true);
    if (!m) return std::nullopt;
    MissionsReportValues values;
    for (Mission mission : m->activeMissions)
        values.active.push_back(
            {mission->missionName, m->CurrentValue(mission), mission->targetValue, m->IsCollectable(mission)});
    for (Mission mission : m->discardedMissions) values.discarded.push_back(mission->missionName);
    return values;
}

} // namespace game

// Registers the configuration alone; the mission lists are restored through PlayerPrefs instead.
DAYLILY_COMPONENT(game::MissionManager) {
    using T = game::MissionManager;
    d.Field("missionLibrary", &T::missionLibrary);
    d.Field("maxActiveMissions", &T::maxActiveMissions);
    d.Field("missionUI", &T::missionUI);
    d.Field("inventoryManager", &T::inventoryManager);
}
