#pragma once
// The mission panel: one row per active mission (title, progress bar and
// text, collect and discard buttons) and one row per discarded mission with
// its countdown. Rows come from the scene's templates.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "game/missions/MissionData.hpp"

#include <map>

namespace game {

class MissionManager;

class MissionUI : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    engine::Ref<MissionManager> missionManager;
    engine::Ref<engine::GameObject> missionPanel;
    engine::TemplateRef missionPrefab;
    engine::TemplateRef discardedMissionPrefab;
    std::map<const MissionData*, engine::Ref<engine::GameObject>> discardedMissionUIMap;
    bool isUIReady = false;
    /// The window around the panel, opened from the menu's missions button.
    engine::Ref<engine::GameObject> missionWindow;

    void OpenMissions() {
        if (missionWindow) missionWindow->SetActive(true);
    }
    void CloseMissions() {
        if (missionWindow) missionWindow->SetActive(false);
    }

    void UpdateUI();
    /// "HH:MM:SS" on the mission's discarded row.
    void UpdateDiscardedMissionTimer(const MissionData* mission, double remainingTime);
    void RemoveDiscardedRow(const MissionData* mission);

    /// "{0:D2}:{1:D2}:{2:D2}" of whole hours, minutes and seconds.
    static std::string FormatCountdown(double seconds);
};

} // namespace game
