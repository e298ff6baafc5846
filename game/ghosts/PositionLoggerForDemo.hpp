#pragma once
// The ghost recorder on the frog. Once recording is on (at run start; nothing
// turns it off within a scene) it takes a sample every `frameInterval` frames:
// the frog's position, the skin and costume sprites with their flips, the
// trail, and last the frame's game time. The record lives as long as the
// scene, so each scene load starts an empty one.
//
// While the frog is dead no frames are counted and nothing is sampled, so a
// ghost never slides into the death chamber. After a revive the first sample
// is preceded by a copy of the last one at the current time: the ghost waits
// where the frog died, then moves on. The record stops growing at
// ReplayData::kMaxSamples (the start of the run is kept), so its upload always
// fits the cloud store.
//
// The upload (after a new best of the day) serialises the record once and
// hands it to the process-lifetime ReplayManagerCloud, so it finishes even
// when the scene reloads meanwhile.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ghosts/ReplayData.hpp"
#include "game/player/GhostRecorder.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace game {

class PlayerMovement;
struct PlayerTrail;

class PositionLoggerForDemo : public GhostRecorder {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr const char* kTodayKey = "lastPlaythrough";
    static constexpr const char* kTomorrowKey = "tomorrowGhostData";

    /// Frames from one sample to the next.
    int frameInterval = 16;
    /// The player controller, read for its equipped trail and whether the frog is dead.
    engine::Ref<PlayerMovement> player;
    /// The frog's skin and costume renderers, the ones the controller animates.
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;
    /// The trail recorded; the controller's equipped trail, read at every sample.
    std::shared_ptr<const PlayerTrail> currentPlayerTrail;
    /// Recording is on.
    bool isSaving = false;

    void StartSaving() { isSaving = true; }
    /// Turns recording on and starts the ghosts (ReplayManagerCloud), once per scene.
    void StartWithTheRun() override;
    /// Replaces the record by an empty one.
    void ClearReplayData();
    /// Uploads the record for today's map under "lastPlaythrough"; returns at once.
    void SavePlayerGhostDataIntoCloud(int maxRetries, int delayMilliseconds);
    /// Uploads the record for tomorrow's map under "tomorrowGhostData"; returns at once.
    void SavePlayerGhostDataIntoCloudForTomorrow(int maxRetries, int delayMilliseconds);

    /// The record as it is uploaded: the samples so far with the map's date
    /// (tomorrow's on a warp-ticket run).
    ReplayData RecordForUpload(bool tomorrow) const;

    const ReplayData& replayData() const { return replayData_; }
    int frameCounter() const { return frameCounter_; }

    void Awake() override;
    void Update() override;

private:
    void TakeSample();
    void Upload(const char* key, bool tomorrow, int maxRetries, int delayMilliseconds);
    bool IsFrogDead() const;
    /// The asset name of `currentPlayerTrail` in the trails folder, or "None".
    std::string TrailName();

    int frameCounter_ = 0;
    ReplayData replayData_;
    /// The frog was dead at some frame since the last sample.
    bool diedSinceLastSample_ = false;
    bool capLogged_ = false;
    std::vector<std::pair<std::string, std::shared_ptr<const PlayerTrail>>> trails_;
    bool trailsLoaded_ = false;
};

} // namespace game
