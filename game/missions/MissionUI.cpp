/*
 * Rebuilds the mission panel from the manager's lists and keeps the countdown rows current.
 * UpdateUI throws away the active rows and makes new ones, but leaves discarded rows standing,
 * tracked by mission in discardedMissionUIMap. UpdateDiscardedMissionTimer then writes into those
 * rows, and RemoveDiscardedRow is what takes one away again. Button clicks go back to the manager,
 * which is given the mission's position in its list at the moment of the click.
 */
#include "game/missions/MissionUI.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "game/missions/MissionManager.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

namespace game {

using engine::Log;

std::string MissionUI::FormatCountdown(double t) {
    // Written as a negated test so that NaN, like zero and negative times, shows as 00:00:00.
    if (!(t > 0)) t = 0;
    const auto total = static_cast<long long>(std::floor(t));
    // For 3725.9 seconds the total is 3725, which gives 01:02:05. Hours are not wrapped at 24, so
    // a full day reads 24:00:00.
    return fmt::format("{0:02}:{1:02}:{2:02}", total / 3600, total % 3600 / 60, total % 60);
}

void MissionUI::UpdateUI() {
    // Stays false when the panel or manager is missing, and then timer updates are ignored.
    isUIReady = false;
    if (!missionPanel || !missionManager) return;
    int remaining = 0;
    // Rows are gathered first and detached afterwards, because detaching one changes the child
    // list this loop walks. Any child that is not a tracked discarded row ends up here, so other
    // objects placed under the panel are destroyed at the next rebuild.
    std::vector<engine::GameObject*> doomed;
    for (const auto& child : missionPanel->children()) {
        bool kept = false;
        for (const auto& [mission, row] : discardedMissionUIMap) kept = kept || row.Get() == child.get();
        if (kept) ++remaining;
        else doomed.push_back(child.get());
    }
    for (engine::GameObject* row : doomed) {
        // Out of the panel at once, so the rows built below are the panel's only ones.
        row->SetActive(false);
        row->SetParent(nullptr);
        engine::Destroy(row);
    }
    Log::Info("Cleared active missionPanel elements. Remaining children: {0}", remaining);

    MissionManager* manager = missionManager.Get();
    if (missionPrefab) {
        for (Mission mission : manager->activeMissions) {
            engine::GameObject* row = engine::Instantiate(*missionPrefab, missionPanel.Get());
            const int value = manager->CurrentValue(mission);
            if (auto* title = row->FindChild("Background/Text_Title"))
                if (auto* t = title->GetComponent<engine::Text>()) t->text = mission->missionName;
            if (auto* progress = row->FindChild("Background/Slider_Progress/Text_Progress"))
                if (auto* t = progress->GetComponent<engine::Text>())
                    t->text = fmt::format("{0} / {1}", value, mission->targetValue);
            if (auto* sliderObject = row->FindChild("Background/Slider_Progress"))
                if (auto* slider = sliderObject->GetComponent<engine::Slider>()) {
                    slider->minValue = 0;
                    slider->maxValue = static_cast<float>(mission->targetValue);
                    slider->SetValueWithoutNotify(static_cast<float>(value));
                }
            engine::Ref<MissionManager> ref = missionManager;
            // The position is looked up at each click, since the list can change after the row is
            // built: a mission built at index 2 is at 1 once an earlier one is erased. A mission
            // that has left the list gives -1.
            auto indexOf = [ref, mission]() -> int {
                if (!ref) return -1;
                const auto& list = ref->activeMissions;
                auto it = std::find(list.begin(), list.end(), mission);
                return it == list.end() ? -1 : static_cast<int>(it - list.begin());
            };
            if (auto* complete = row->FindChild("Background/CompleteButton"))
                if (auto* b = complete->GetComponent<engine::Button>()) {
                    // While a collect is under way both buttons of the row are off, so a rebuild
                    // in the middle of it cannot offer the mission again.
                    b->interactable = manager->IsCollectable(mission) && !manager->IsCollecting(mission);
                    b->onClick.AddListener([ref, indexOf] {
                        if (ref) ref->CollectReward(indexOf());
                    });
                }
            if (auto* discard = row->FindChild("Background/DiscardButton"))
                if (auto* b = discard->GetComponent<engine::Button>()) {
                    b->interactable = !manager->IsCollecting(mission);
                    b->onClick.AddListener([ref, indexOf] {
                        if (ref) ref->DiscardMission(indexOf());
                    });
                }
        }
    }
    if (discardedMissionPrefab) {
        for (Mission mission : manager->discardedMissions) {
            // A mission with a row keeps it, along with the time it currently shows. Only the map
            // key is tested, so an entry must be erased before the mission can get a new row.
            if (discardedMissionUIMap.count(mission)) continue;
            engine::GameObject* row = engine::Instantiate(*discardedMissionPrefab, missionPanel.Get());
            discardedMissionUIMap[mission] = row;
            // A placeholder until the first UpdateDiscardedMissionTimer call for this mission,
            // even if less than a day is left.
            if (auto* timer = row->FindChild("Background/Text_Timer"))
                if (auto* t = timer->GetComponent<engine::Text>()) t->text = "24:00:00";
        }
    }
    Log::Info("UI updated. missionPanel now has {0} children.", missionPanel->childCount());
    isUIReady = true;
}

void MissionUI::UpdateDiscardedMissionTimer(const MissionData* mission, double remainingTime) {
    if (!isUIReady) return;
    auto it = discardedMissionUIMap.find(mission);
    if (it == discardedMissionUIMap.end() || !it->second) return;
    if (auto* timer = it->second->FindChild("Background/Text_Timer"))
        if (auto* t = timer->GetComponent<engine::Text>()) t->text = FormatCountdown(remainingTime);
}

// Does nothing for a mission without an entry, so a repeated call is harmless.
void MissionUI::RemoveDiscardedRow(const MissionData* mission) {
    auto it = discardedMissionUIMap.find(mission);
    if (it == discardedMissionUIMap.end()) return;
    if (it->second) {
        it->second->SetActive(false);
        it->second->SetParent(nullptr);
        engine::Destroy(it->second.Get());
    }
    // Erased even if the row object is already gone; a leftover entry would stop UpdateUI from
    // making a row at the mission's next discard.
    discardedMissionUIMap.erase(it);
}

} // namespace game

DAYLILY_COMPONENT(game::MissionUI) {
    using T = game::MissionUI;
    d.Field("missionManager", &T::missionManager);
    d.Field("missionPanel", &T::missionPanel);
    d.Field("missionPrefab", &T::missionPrefab);
    d.Field("discardedMissionPrefab", &T::discardedMissionPrefab);
    d.Field("missionWindow", &T::missionWindow);
    d.Action("OpenMissions", &T::OpenMissions);
    d.Action("CloseMissions", &T::CloseMissions);
}
