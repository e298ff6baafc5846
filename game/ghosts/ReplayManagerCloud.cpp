/*
 * Runs the ghosts of a race and uploads the player's own record. Records and names are queued side
 * by side, LoadReplays makes a ghost from each entry and StartReplays sets them going;
 * ClearReplays begins a new selection. Uploads run in the background. Each half has a generation
 * counter that is raised when something newer takes over, so work resuming after a wait can tell
 * that it is out of date.
 */
#include "game/ghosts/ReplayManagerCloud.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/Waits.hpp"
#include "engine/ui/Text.hpp"
#include "game/daily/DayManager.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/account/Retry.hpp"
#include "game/ghosts/PositionReplayerForDemo.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"

#include <map>
#include <utility>

namespace game {

using engine::Log;

void ReplayManagerCloud::Awake() {
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
    // The name is kept because the reference dies with its scene; StartMarker uses it to find the
    // next scene's marker.
    if (engine::GameObject* marker = replayPositionAtBeginning.Get()) markerName_ = marker->name();
}

// The check keeps a duplicate that failed to claim the slot from clearing the real instance when
// it is destroyed.
void ReplayManagerCloud::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void ReplayManagerCloud::ClearReplays() {
    replayJsons.clear();
    playerNames.clear();
    replayers_.clear();
    replayLoadCounter_ = 0;
    // A record requested at generation 3 that arrives after this step to 4 is dropped by
    // AddReplayOf.
    ++replayGeneration_;
}

void ReplayManagerCloud::AddReplay(std::string replayJson, std::string playerName) {
    Log::Info("Adding ghost replay");
    replayJsons.push_back(std::move(replayJson));
    playerNames.push_back(std::move(playerName));
}

bool ReplayManagerCloud::AddReplayOf(uint64_t generation, std::string replayJson, std::string playerName) {
    if (generation != replayGeneration_) {
        Log::Info("A ghost record of an earlier selection arrived late and is dropped.");
        return false;
    }
    AddReplay(std::move(replayJson), std::move(playerName));
    return true;
}

// Returns null if no marker was ever seen or none of that name is found; the ghost then stays
// where it was created.
engine::GameObject* ReplayManagerCloud::StartMarker() {
    if (engine::GameObject* marker = replayPositionAtBeginning.Get()) {
        markerName_ = marker->name();
        return marker;
    }
    if (markerName_.empty()) return nullptr;
    // The marker held belonged to an earlier scene.
    replayPositionAtBeginning = engine::FindObjectByName(markerName_);
    return replayPositionAtBeginning.Get();
}

// An empty answer, given when the scene has no DayManager, switches off the date comparison in
// LoadReplays.
std::string ReplayManagerCloud::SceneMapDate() {
    const DayManager* day = engine::FindObjectOfType<DayManager>();
    if (!day) return "";
    return day->isNextDaysMapInProgress ? day->tomorrowsDateWhenGameOpened : day->dateWhenGameOpened;
}

// The queue is not emptied here, so ClearReplays has to come before the next selection is added,
// or the earlier entries would be created again.
void ReplayManagerCloud::LoadReplays() {
    Log::Info("Loading replays...");
    if (replayJsons.empty()) {
        Log::Warning("No replay jsons found in the replay manager.");
        return;
    }
    const std::string mapDate = SceneMapDate();
    const size_t queued = replayJsons.size();
    for (size_t i = 0; i < queued; ++i) {
        const std::string& json = replayJsons[i];
        // Another player's text: its length only.
        Log::Info("Replay json found! ({0} characters)", json.size());
        if (!replayPrefab) {
            Log::Error("The replay manager has no ghost template.");
            return;
        }
        engine::GameObject* ghost = engine::Instantiate(*replayPrefab);
        if (engine::GameObject* marker = StartMarker()) ghost->transform().SetPosition(marker->transform().position());
        if (auto* tag = ghost->GetComponentInChildren<engine::Text>()) {
            tag->richText = false; // a name is shown as it is, never as markup
            tag->text = i < playerNames.size() ? playerNames[i] : std::string();
        }
        auto* replayer = ghost->GetComponent<PositionReplayerForDemo>();
        if (!replayer) {
            Log::Error("The created ghost '{0}' has no PositionReplayerForDemo.", ghost->name());
            continue;
        }
        // Set before loading, because the loader's warning about unknown cosmetics prints this
        // name.
        replayer->playerName = i < playerNames.size() ? playerNames[i] : std::string();
        const bool read = replayer->LoadReplayDataFromCloud(json);
        // A ghost is dropped only when both dates are known and differ. One whose record was
        // refused stays in the list without a record, and StartReplay then merely logs a warning
        // for it.
        if (read && !mapDate.empty() && !replayer->mapDate().empty() && replayer->mapDate() != mapDate) {
            Log::Warning("A ghost recorded on the map of {0} is not raced on the map of {1}.", replayer->mapDate(),
                         mapDate);
            engine::Destroy(ghost);
        } else {
            replayers_.emplace_back(replayer);
        }
        if (++replayLoadCounter_ == static_cast<int>(queued)) Log::Info("All replays have been loaded.");
    }
}

void ReplayManagerCloud::StartReplays() {
    Log::Info("Starting all replays");
    // A ghost destroyed since loading yields null here and is passed over.
    for (const auto& ref : replayers_)
        if (PositionReplayerForDemo* replayer = ref.Get()) replayer->StartReplay();
}

std::vector<PositionReplayerForDemo*> ReplayManagerCloud::Replayers() const {
    std::vector<PositionReplayerForDemo*> out;
    for (const auto& ref : replayers_)
        if (PositionReplayerForDemo* replayer = ref.Get()) out.push_back(replayer);
    return out;
}

// ---- Uploads ----------------------------------------------------------------

void ReplayManagerCloud::NoteUpload(std::string key, std::size_t samples) {
    ++uploadGeneration_; // an upload of its own under way stops before its next attempt
    lastUpload_ = UploadState{std::move(key), samples, std::nullopt};
}

void ReplayManagerCloud::NoteUploadEnd(bool ok) {
    if (lastUpload_) lastUpload_->ok = ok;
}

// Raising the generation supersedes an earlier upload that is still waiting or between attempts.
// The result stays unset until this upload ends.
void ReplayManagerCloud::UploadGhost(std::string key, std::string json, std::size_t samples, int maxRetries,
                                     int delayMilliseconds) {
    const uint64_t generation = ++uploadGeneration_;
    // The key is copied here because the call below moves it away.
    lastUpload_ = UploadState{key, samples, std::nullopt};
    engine::FireAndForget(RunUpload(generation, std::move(key), std::move(json), maxRetries, delayMilliseconds),
                          "the ghost upload");
}

engine::Task<void> ReplayManagerCloud::RunUpload(uint64_t generation, std::string key, std::string json,
                                                 int maxRetries, int delayMilliseconds) {
    // Taken before the first wait in this function, so waiting for an older save can't change
    // which player the upload is bound to.
    const PlayerBinding player = PlayerBinding::Current();
    if (savesInFlight_ > 0) {
        // An older record's save already on its way lands first; this one then replaces it.
        engine::WaitUntil landed{[this] { return savesInFlight_ == 0; }};
        co_await landed;
        // More uploads may have queued up during the wait. If 5 and 6 both waited for 4, then 5
        // wakes, finds the generation at 6 and leaves.
        if (generation != uploadGeneration_) co_return;
    }
    // Writes a result only while this is the newest upload, so a late end can't mark its
    // successor's state.
    auto finish = [&](bool ok) {
        if (generation == uploadGeneration_ && lastUpload_) lastUpload_->ok = ok;
    };
    if (maxRetries <= 0) finish(false); // nothing is sent, and nothing is said
    // Only the store's own failures are retried; any other goes up unhandled.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::CloudStore,
                      {"Player ghost data saved to cloud successfully on attempt {0}.",
                       "Attempt {0} to save ghost data failed: {1}", "Failed to save ghost data after maximum retries."},
                      {}, "the save of the ghost data", player};
    // The lambdas below may run after the manager is destroyed. They go through this reference,
    // which then tests false, so stillWanted answers no and the counter is left alone.
    engine::Ref<ReplayManagerCloud> self = this;
    retry.stillWanted = [self, generation] { return self && generation == self->uploadGeneration_; };
    retry.supersededLine = "A newer ghost record is being saved; the older one is not sent again.";
    // One id for every attempt: a save whose answer was lost is not made twice.
    const services::RequestId id = services::NewRequestId();
    std::function<engine::Task<bool>()> attempt = [self, key, json, id]() -> engine::Task<bool> {
        if (self) ++self->savesInFlight_;
        // The exception is held back so that the count of saves under way drops on failure too.
        // Left raised, the count would keep later uploads waiting forever.
        std::exception_ptr failure;
        try {
            // Built anew for each attempt, since the save consumes it; the captured key and text
            // remain for the next try.
            std::map<std::string, std::string> entry{{key, json}};
            engine::Task<void> save = services::Services::Suite().CloudSave().SavePublic(std::move(entry), id);
            co_await save;
        } catch (...) {
            failure = std::current_exception();
        }
        if (self) --self->savesInFlight_;
        if (failure) std::rethrow_exception(failure);
        co_return true;
    };
    RetryResult<bool> result;
    try {
        engine::Task<RetryResult<bool>> saving = RunWithRetry<bool>(std::move(retry), std::move(attempt));
        result = co_await saving;
    } catch (...) {
        // Records the failure before passing the exception on, or the upload would look unfinished
        // for good.
        finish(false);
        throw;
    }
    // A superseded upload sets no result, as being replaced is not a failure.
    if (result.end != RetryEnd::Superseded) finish(result.end == RetryEnd::Succeeded);
}

} // namespace game

DAYLILY_COMPONENT(game::ReplayManagerCloud) {
    using T = game::ReplayManagerCloud;
    d.Field("replayPrefab", &T::replayPrefab);
    d.Field("replayPositionAtBeginning", &T::replayPositionAtBeginning);
}
