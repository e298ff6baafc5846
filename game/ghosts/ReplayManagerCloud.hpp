#pragma once
// Keeps the other players' ghosts of the current map: ghost selection queues
// their records with the players' names, LoadReplays makes one ghost per
// record from the ghost template at the start marker, and the run start has
// them all play in step with the frog (StartReplays).
//
// One per process: the first created is the instance and lives across scene
// loads; the copy a reloaded scene brings removes itself. The ghosts belong to
// the scene, so `replayers` may name ghosts that are gone, which are skipped.
// The start marker belongs to the scene too: once the one held is gone, the
// scene's object of the same name is used.
//
// Records are other players' data: each is read by its ghost with the checks
// of ReplayData::ReadUntrusted, and only its length is ever logged. A record
// whose map date is not the scene's map date makes no ghost. Name tags show
// the names as plain text.
//
// It also carries out the recorder's uploads, which must outlive the scene
// that asked for them: each upload has a generation, and one that a newer
// upload has superseded stops before its next attempt, so an older, shorter
// record never replaces a newer one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/Template.hpp"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

class PositionReplayerForDemo;

class ReplayManagerCloud : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The ghost template.
    engine::TemplateRef replayPrefab;
    /// Queued records (JSON text) and the name for each, at the same index.
    std::vector<std::string> replayJsons;
    std::vector<std::string> playerNames;
    /// Where ghosts are placed.
    engine::Ref<engine::GameObject> replayPositionAtBeginning;

    /// The registered manager: the first created that still exists; null when none.
    static ReplayManagerCloud* Instance() { return instance_.Get(); }

    /// Empties the queue and the list of ghosts; ghosts in the scene stay.
    /// Starts a new generation of the queue.
    void ClearReplays();
    void AddReplay(std::string replayJson, std::string playerName);
    /// Queues a record fetched for the queue of `generation`; a record of an
    /// earlier one (a selection superseded while its loads were under way) is
    /// dropped, so it never joins a later selection's ghosts. False when dropped.
    bool AddReplayOf(uint64_t generation, std::string replayJson, std::string playerName);
    /// The queue's generation, counted up by every ClearReplays.
    uint64_t replayGeneration() const { return replayGeneration_; }
    /// Makes a ghost for every queued record.
    void LoadReplays();
    /// Starts every loaded ghost that still exists, in order.
    void StartReplays();

    /// Ghosts made by the last load that still exist, in creation order.
    std::vector<PositionReplayerForDemo*> Replayers() const;
    int replayLoadCounter() const { return replayLoadCounter_; }

    /// The recorder's upload of `json` (`samples` samples) under the public
    /// key `key`, with the retry pattern; it supersedes any upload under way.
    void UploadGhost(std::string key, std::string json, std::size_t samples, int maxRetries, int delayMilliseconds);
    struct UploadState {
        std::string key;
        std::size_t samples = 0;
        std::optional<bool> ok; // none while under way
    };
    /// The latest upload; none before the first.
    const std::optional<UploadState>& lastUpload() const { return lastUpload_; }
    /// An upload made elsewhere (a run's booking) starts, and ends.
    void NoteUpload(std::string key, std::size_t samples);
    void NoteUploadEnd(bool ok);

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Task<void> RunUpload(uint64_t generation, std::string key, std::string json, int maxRetries,
                                 int delayMilliseconds);
    engine::GameObject* StartMarker();
    /// The scene's map date ("MM/dd/yyyy"); empty while not known.
    static std::string SceneMapDate();

    std::vector<engine::Ref<PositionReplayerForDemo>> replayers_;
    int replayLoadCounter_ = 0;
    uint64_t replayGeneration_ = 0;
    std::string markerName_;
    uint64_t uploadGeneration_ = 0;
    /// Saves of ghost records sent and not yet answered.
    int savesInFlight_ = 0;
    std::optional<UploadState> lastUpload_;

    static inline engine::Ref<ReplayManagerCloud> instance_;
};

} // namespace game
