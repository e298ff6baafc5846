#pragma once
// The one door to the signed-in player's private data in the cloud key-value
// store: text values under text keys, and lists of text kept as one compact
// JSON array. Each save writes only the one key it is given; the manager keeps
// no copy of the player's data, so a change of player needs nothing from it.
//
// The store's failures are logged here and turned into plain results, so
// callers never catch them; the one exception is LoadDataWithRetry, which
// raises failures that are not the store's own (the request did not get
// through). Callers wait for the sign-in gate before their first call.
//
// The plain loads cannot tell a failed read from a key that was never saved
// (both give nothing, or an empty list). The ...Checked forms report which it
// was; a caller that writes back what it read must use them, so that a failed
// read never leads to stored data being replaced with less.
//
// Lives for the whole process: the first one becomes the instance and keeps
// its object across scene reloads; a reloaded scene's copy removes its object.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "game/profile/CloudLoadResult.hpp"
#include "services/core/RequestId.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace game {

class SaveGameManager : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    /// The process's manager; null before the first one is created.
    static SaveGameManager* Instance() { return instance_.Get(); }

    /// Writes one key; logs the outcome and never raises.
    engine::Task<void> SaveData(std::string key, std::string value);
    /// SaveData up to `maxRetries` times, `delayMilliseconds` apart (no wait
    /// after the last); stops at once when nobody is signed in, and before a
    /// further attempt when another player has signed in since the first
    /// (logged). Never raises.
    engine::Task<void> SaveDataWithRetry(std::string key, std::string value, int maxRetries, int delayMilliseconds);
    /// Several keys written in one request, so they are stored together or
    /// not at all; retried as the one-key form.
    engine::Task<void> SaveDataWithRetry(std::map<std::string, std::string> data, int maxRetries,
                                         int delayMilliseconds);
    /// The same, answering whether the keys were stored. Every attempt sends
    /// one request id (`requestId`, or a new one), so a save whose answer was
    /// lost is never written twice.
    engine::Task<bool> SaveDataWithRetryChecked(std::map<std::string, std::string> data, int maxRetries,
                                                int delayMilliseconds, services::RequestId requestId = {});
    /// The stored value (an empty text stays empty), or nothing when the key is
    /// absent or the read failed. Never raises.
    engine::Task<std::optional<std::string>> LoadData(std::string key);
    /// Reads up to `maxRetries` times while the store fails; an absent key is
    /// not retried. Nothing when absent or after the last failure. Raises only
    /// failures that are not the store's own.
    engine::Task<std::optional<std::string>> LoadDataWithRetry(std::string key, int maxRetries,
                                                               int delayMilliseconds);
    /// Writes the list as one compact JSON array under `key`. Never raises.
    engine::Task<void> SaveListToCloud(std::vector<std::string> stringList, std::string key);
    /// The stored list; an empty list when absent, empty, malformed or on a
    /// failed read. Never raises.
    engine::Task<std::vector<std::string>> LoadListFromCloud(std::string key);

    /// SaveData's write and log lines; true when the value was stored.
    engine::Task<bool> SaveDataChecked(std::string key, std::string value);
    /// LoadData's read and log lines, reporting present, absent or failed.
    engine::Task<CloudLoadResult<std::string>> LoadDataChecked(std::string key);
    /// LoadDataWithRetry's reads and log lines; a failure that is not the
    /// store's own ends the reads and is reported as failed instead of raised.
    engine::Task<CloudLoadResult<std::string>> LoadDataWithRetryChecked(std::string key, int maxRetries,
                                                                        int delayMilliseconds);
    /// LoadListFromCloud's read and log lines. Stored text that is not a JSON
    /// array of strings is reported as failed (it cannot be read, so it must
    /// not be replaced unseen); an empty stored text is an empty list.
    engine::Task<CloudLoadResult<std::vector<std::string>>> LoadListFromCloudChecked(std::string key);

    void Awake() override;
    void OnDestroy() override;

private:
    enum class SaveOutcome { Saved, NotSignedIn, Failed };
    struct SaveAttempt {
        SaveOutcome outcome = SaveOutcome::Failed;
        std::string error;
    };
    engine::Task<SaveAttempt> SaveOnce(std::map<std::string, std::string> data, services::RequestId requestId = {});
    /// The retrying read; raises failures that are not the store's own.
    engine::Task<CloudLoadResult<std::string>> ReadWithRetries(std::string key, int maxRetries,
                                                               int delayMilliseconds);

    static inline engine::Ref<SaveGameManager> instance_;
};

} // namespace game
