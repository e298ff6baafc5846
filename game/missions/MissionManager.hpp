#pragma once
// The three mission slots. Missions come from the library at random; one whose
// statistic has reached its target can be collected for its coins, which
// frees the slot; a discarded one blocks its slot for a day and is then
// replaced. A collected mission is never offered again. The state lives in the
// device preference store ("ActiveMissions", "CompletedMissions" and one
// "MissionDiscard_<name>" per discard); progress is read from the profile hub
// once per scene start.
//
// "CompletedMissions" holds the collected missions only: a mission that
// reached its target but was not collected before a reload (every death
// reloads the scene) stays active and is collectable again in the next scene.
// A collect takes the button out of play before it waits for the coin save,
// and a failed save takes the coins back out, so one mission pays once. An
// unreadable saved list or discard time counts as absent, and a discard's
// time left never exceeds a day, even with the device clock set back.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/util/DeviceClock.hpp"
#include "game/missions/MissionData.hpp"

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace game {

class InventoryManager;
class MissionUI;

using Mission = const MissionData*;

struct MissionReportRow {
    std::string name;
    int value = 0;
    int target = 0;
    bool collectable = false;
};
struct MissionsReportValues {
    std::vector<MissionReportRow> active;
    std::vector<std::string> discarded;
};

class MissionManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr double MissionReplacementDelay = 86400.0;
    static constexpr const char* kActiveKey = "ActiveMissions";
    static constexpr const char* kCompletedKey = "CompletedMissions";
    static constexpr const char* kDiscardPrefix = "MissionDiscard_";

    std::shared_ptr<const MissionLibrary> missionLibrary;
    int maxActiveMissions = 3;
    engine::Ref<MissionUI> missionUI;
    engine::Ref<InventoryManager> inventoryManager;

    std::vector<Mission> activeMissions;
    std::vector<Mission> discardedMissions;
    std::set<Mission> timersRunning;
    /// Reached their target or were collected; never assigned again.
    std::set<Mission> completedMissions;
    /// Collected: what "CompletedMissions" stores.
    std::set<Mission> collectedMissions;

    void Start() override;

    int CurrentValue(Mission mission) const;
    bool IsCollectable(Mission mission) const;
    bool IsCollecting(Mission mission) const { return collecting_.count(mission) > 0; }
    /// True once the start sequence has built the slots.
    bool IsReady() const { return ready_; }

    void AssignNewMission(Mission excludedMission);
    void DiscardMission(int index);
    void CollectReward(int index);
    engine::Task<void> CollectRewardAsync(int index);
    void UpdateMissionProgress();

    void SaveActiveMissions();
    void SaveCompletedMissions();
    void LoadActiveMissions();
    void LoadCompletedMissions();
    void SaveDiscardTimestamp(Mission mission);

    void UpdateUIAndStartTimer(Mission mission, double remainingTime);

    /// "2025-01-31T22:30:00.0000000+00:00" (UTC).
    static std::string FormatDiscardTime(engine::DeviceClock::TimePoint t);
    /// That form with any offset from UTC; none for other text.
    static std::optional<engine::DeviceClock::TimePoint> ParseDiscardTime(const std::string& text);
    /// The time a discard made at `discarded` still blocks its slot at `now`: at most a day, none once it is over.
    static std::optional<double> RemainingDiscardTime(engine::DeviceClock::TimePoint discarded,
                                                      engine::DeviceClock::TimePoint now);

    static std::optional<MissionsReportValues> ReadReportValues();

private:
    engine::Task<void> StartSequence();
    engine::Routine UpdateUIAndStartTimerRoutine(Mission mission, double remainingTime);
    engine::Routine StartMissionReplacementTimer(Mission mission, double remainingTime);
    Mission FindMission(const std::string& name) const;
    std::vector<Mission> LoadNames(const char* key, const char* what);
    void SaveNames(const char* key, const std::vector<Mission>& missions);
    void RefreshUI();

    std::map<Mission, int> values_;
    std::set<Mission> collecting_;
    bool ready_ = false;
};

} // namespace game
