/*
 * Saves and loads the signed-in player's private cloud data by key. Apart from lists, saves go
 * through SaveOnce, which reports a store failure as an outcome; the retrying save turns that
 * outcome back into an exception so that RunWithRetry sees it. Loads go through ReadKey, which
 * first waits for bookings that touch the key. The checked variants tell the caller how a call
 * ended, keeping an absent key apart from a failed read, while the plain variants drop that
 * difference and suit callers that need no more than the value.
 */
#include "game/profile/SaveGameManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/Task.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/util/Json.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/account/PlayerBinding.hpp"
#include "game/account/Retry.hpp"
#include "services/Services.hpp"
#include "services/cloudsave/CloudSaveException.hpp"

#include <exception>
#include <map>
#include <set>
#include <utility>

namespace game {

std::string SaveGameManager::TypeName() const { return engine::RegisteredTypeName(*this); }

namespace {

using engine::Log;

// The order matters: the suite is asked for only once it is known to exist.
bool IsSignedIn() {
    return services::Services::HasSuite() && services::Services::Suite().Authentication().IsSignedIn();
}

/// One key of the player's private data; nothing when it is not stored.
/// Throws the store's failure (or the request's) as it comes. A key that a
/// booking of the player is still to change is read once the booking is
/// through; while the booking waits for the server the read fails, since the
/// store does not hold what the player has. (Arguments are built before each
/// co_await here: GCC 12 rejects braced lists inside one.)
engine::Task<std::optional<std::string>> ReadKey(std::string key) {
    std::vector<std::string> resources{"save:" + key};
    // The hold stays in scope until this function ends, so it covers the load below as well as the
    // wait.
    std::shared_ptr<BookingQueue::Hold> hold = co_await BookingQueue::Settle(std::move(resources));
    // Thrown as a store failure so that callers see a failed read. Returning nothing would look
    // like an absent key and invite a default in place of the player's pending value.
    if (!hold) throw services::CloudSaveFailedException(key + " waits for a booking to reach the server.");
    std::set<std::string> keys{key};
    engine::Task<std::map<std::string, std::string>> load = services::Services::Suite().CloudSave().Load(std::move(keys));
    std::map<std::string, std::string> data = co_await load;
    // A key the store does not hold is missing from the answer, which keeps it distinct from a key
    // stored with an empty text.
    auto it = data.find(key);
    if (it == data.end()) co_return std::nullopt;
    co_return std::move(it->second);
}

} // namespace

void SaveGameManager::Awake() {
    engine::ClaimProcessInstance(*this, instance_);
}

void SaveGameManager::OnDestroy() {
    // Only the object that holds the instance slot clears it, so destroying a second manager
    // leaves the first one reachable.
    if (instance_.Get() == this) instance_.Reset();
}

// ---- Saves ------------------------------------------------------------------

engine::Task<SaveGameManager::SaveAttempt> SaveGameManager::SaveOnce(std::map<std::string, std::string> data,
                                                                     services::RequestId requestId) {
    // Being signed out has an outcome of its own and is settled before anything is sent.
    if (!IsSignedIn()) {
        Log::Error("Cannot save data: User is not signed in.");
        co_return SaveAttempt{SaveOutcome::NotSignedIn, "User is not signed in."};
    }
    std::exception_ptr failure;
    try {
        // The data is passed without being moved, since the success lines below still read it.
        engine::Task<void> save = services::Services::Suite().CloudSave().Save(data, requestId);
        co_await save;
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        for (const auto& [key, value] : data) Log::Info("Data saved successfully. Key: {0}, Value: {1}", key, value);
        co_return SaveAttempt{SaveOutcome::Saved, {}};
    }
    std::string message = engine::DescribeException(failure);
    try {
        // Rethrown only to choose the log line by type. The two specific handlers must stand
        // before the catch-all, which ends every other failure here, so the caller gets Failed and
        // the message instead of an exception.
        std::rethrow_exception(failure);
    } catch (const services::CloudSaveValidationException&) {
        Log::Error("Validation error while saving data: {0}", message);
    } catch (const services::CloudSaveRateLimitedException&) {
        Log::Error("Rate limit exceeded while saving data: {0}", message);
    } catch (...) {
        Log::Error("Error saving data: {0}", message);
    }
    co_return SaveAttempt{SaveOutcome::Failed, message};
}

// The outcome is dropped, so a failure shows in the log alone; SaveDataChecked is for callers that
// must know.
engine::Task<void> SaveGameManager::SaveData(std::string key, std::string value) {
    std::map<std::string, std::string> data;
    data.emplace(std::move(key), std::move(value));
    co_await SaveOnce(std::move(data));
}

engine::Task<bool> SaveGameManager::SaveDataChecked(std::string key, std::string value) {
    std::map<std::string, std::string> data;
    data.emplace(std::move(key), std::move(value));
    SaveAttempt result = co_await SaveOnce(std::move(data));
    // Signed out and failed both come back as false.
    co_return result.outcome == SaveOutcome::Saved;
}

engine::Task<void> SaveGameManager::SaveDataWithRetry(std::string key, std::string value, int maxRetries,
                                                      int delayMilliseconds) {
    std::map<std::string, std::string> data;
    data.emplace(std::move(key), std::move(value));
    co_await SaveDataWithRetry(std::move(data), maxRetries, delayMilliseconds);
}

// Drops the result of the checked variant, so a caller cannot tell when all attempts have failed.
engine::Task<void> SaveGameManager::SaveDataWithRetry(std::map<std::string, std::string> data, int maxRetries,
                                                      int delayMilliseconds) {
    co_await SaveDataWithRetryChecked(std::move(data), maxRetries, delayMilliseconds);
}

// Returns true only when an attempt got through. A player who is signed out at the start gets no
// retries, and one who signs out between attempts ends them early.
engine::Task<bool> SaveGameManager::SaveDataWithRetryChecked(std::map<std::string, std::string> data, int maxRetries,
                                                             int delayMilliseconds, services::RequestId requestId) {
    std::string keys;
    for (const auto& entry : data) keys += (keys.empty() ? "" : " and ") + entry.first;
    // One id for every attempt: a save that got through but whose answer was
    // lost is not written a second time.
    const services::RequestId id = services::RequestIdOrNew(requestId);
    // Any failure has to count here, because the attempt below throws a plain runtime_error that
    // no longer carries the store's exception type.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::Any,
                      {"Data saved successfully on attempt {0}", "Save attempt {0} failed: {1}",
                       "Failed to save data after multiple attempts."},
                      {}, "the save of " + keys};
    if (!IsSignedIn()) {
        co_await SaveOnce(data, id); // its line says why
        co_return false;
    }
    // Data and id are captured by value and copied into each attempt, so a second attempt sends
    // exactly what the first did. The captures live in the function object and not in the
    // coroutine it starts, so that object must outlive each attempt.
    std::function<engine::Task<bool>()> attempt = [this, data, id]() -> engine::Task<bool> {
        SaveAttempt result = co_await SaveOnce(data, id);
        // SaveOnce reports a failure as an outcome, which RunWithRetry would take for a finished
        // attempt; the exception makes it count as a failure and carries the text for the log.
        if (result.outcome != SaveOutcome::Saved) throw std::runtime_error(result.error);
        co_return true;
    };
    // Nobody to save for any more: another attempt would fail the same way.
    StopAfterFailure nobody = [](const std::string&) { return !IsSignedIn(); };
    engine::Task<RetryResult<bool>> saving = RunWithRetry<bool>(std::move(retry), std::move(attempt), std::move(nobody));
    RetryResult<bool> result = co_await saving;
    // No value means that no attempt succeeded, which reads as false.
    co_return result.value.value_or(false);
}

// The whole list is stored as one JSON text under the key, replacing the list stored there before.
// Building the text and sending it share one try, so a standard exception from either is logged
// and goes no further.
engine::Task<void> SaveGameManager::SaveListToCloud(std::vector<std::string> stringList, std::string key) {
    try {
        std::string text = engine::ListToJson(stringList);
        std::map<std::string, std::string> entry{{key, std::move(text)}};
        engine::Task<void> save = services::Services::Suite().CloudSave().Save(std::move(entry));
        co_await save;
        Log::Info("List saved to cloud!");
    } catch (const std::exception& e) {
        Log::Error("Error saving data: {0}", e.what());
    }
}

// ---- Loads ------------------------------------------------------------------

engine::Task<CloudLoadResult<std::string>> SaveGameManager::LoadDataChecked(std::string key) {
    // What ReadKey throws ends here as Failed with its message. Absent is returned only after a
    // read that worked, so a caller may start from a default on Absent but should not write over
    // the key on Failed.
    std::optional<std::string> stored;
    std::exception_ptr failure;
    try {
        stored = co_await ReadKey(key);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!failure) {
        if (!stored) {
            Log::Warning("No data found for key: {0}", key);
            co_return CloudLoadResult<std::string>::Absent();
        }
        co_return CloudLoadResult<std::string>::Present(std::move(*stored));
    }
    std::string message = engine::DescribeException(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const services::CloudSaveValidationException&) {
        Log::Error("Validation error while loading data: {0}", message);
    } catch (const services::CloudSaveRateLimitedException&) {
        Log::Error("Rate limit exceeded while loading data: {0}", message);
    } catch (...) {
        Log::Error("Error loading data: {0}", message);
    }
    co_return CloudLoadResult<std::string>::Failed(message);
}

// An absent key and a failed read both come back as nothing; use LoadDataChecked where a default
// might be saved afterwards.
engine::Task<std::optional<std::string>> SaveGameManager::LoadData(std::string key) {
    CloudLoadResult<std::string> result = co_await LoadDataChecked(std::move(key));
    if (!result.IsPresent()) co_return std::nullopt;
    co_return std::move(result.value);
}

engine::Task<CloudLoadResult<std::string>> SaveGameManager::ReadWithRetries(std::string key, int maxRetries,
                                                                            int delayMilliseconds) {
    // Only the store's own failures are retried; anything else goes to the caller.
    RetryPolicy retry{maxRetries, delayMilliseconds, CountedFailures::CloudStore,
                      {"", "Attempt {0} to load data for key {2} failed: {1}",
                       "Failed to load data for key {0} after {1} attempts."},
                      key, "the load of " + key};
    // The key is captured by value because each attempt starts a new read, which settles bookings
    // again: one that blocked the first attempt may be through by the next.
    std::function<engine::Task<std::optional<std::string>>()> attempt = [key] { return ReadKey(key); };
    engine::Task<RetryResult<std::optional<std::string>>> reading =
        RunWithRetry<std::optional<std::string>>(std::move(retry), std::move(attempt));
    RetryResult<std::optional<std::string>> result = co_await reading;
    switch (result.end) {
    case RetryEnd::Succeeded:
        break;
    case RetryEnd::PlayerChanged:
        // Another player's data is no answer for this one: a failed read, never an absent key.
        co_return CloudLoadResult<std::string>::Failed("Another player signed in during the load.");
    default:
        // Without an attempt there is no failure text to pass on, so the result gets a message of
        // its own.
        co_return CloudLoadResult<std::string>::Failed(result.attempts == 0 ? "No load attempt was made."
                                                                            : result.failure);
    }
    // Two optionals are nested here. The outer one is filled because the retries succeeded; the
    // inner one is empty when the key is not stored. Hence the single dereference here and the
    // double one for the text below.
    if (!*result.value) {
        // Asking again would not make it appear.
        Log::Warning("No data found for key: {0}.", key);
        co_return CloudLoadResult<std::string>::Absent();
    }
    Log::Info("Data loaded successfully for key: {0} on attempt {1}", key, result.attempts);
    co_return CloudLoadResult<std::string>::Present(std::move(**result.value));
}

// An exception that ReadWithRetries does not retry passes through to the caller, unlike in
// LoadData and in the checked variant below.
engine::Task<std::optional<std::string>> SaveGameManager::LoadDataWithRetry(std::string key, int maxRetries,
                                                                            int delayMilliseconds) {
    CloudLoadResult<std::string> result = co_await ReadWithRetries(std::move(key), maxRetries, delayMilliseconds);
    if (!result.IsPresent()) co_return std::nullopt;
    co_return std::move(result.value);
}

engine::Task<CloudLoadResult<std::string>> SaveGameManager::LoadDataWithRetryChecked(std::string key,
                                                                                     int maxRetries,
                                                                                     int delayMilliseconds) {
    std::exception_ptr failure;
    try {
        // The wait has to happen inside the try, or an exception from the read would miss the
        // handler. The key is copied into the call.
        co_return co_await ReadWithRetries(key, maxRetries, delayMilliseconds);
    } catch (...) {
        failure = std::current_exception();
    }
    std::string message = engine::DescribeException(failure);
    Log::Error("Error loading data: {0}", message);
    co_return CloudLoadResult<std::string>::Failed(message);
}

engine::Task<CloudLoadResult<std::vector<std::string>>> SaveGameManager::LoadListFromCloudChecked(std::string key) {
    using Result = CloudLoadResult<std::vector<std::string>>;
    // Reading and parsing have separate handlers, so the log tells an unreachable store from a
    // damaged text. Both end as Failed, which keeps a list that could not be understood from
    // passing as an empty one.
    std::optional<std::string> stored;
    try {
        stored = co_await ReadKey(key);
    } catch (const std::exception& e) {
        Log::Error("Error loading data: {0}", e.what());
        co_return Result::Failed(e.what());
    }
    if (!stored) {
        Log::Warning("Key {0} not found in the cloud store.", key);
        co_return Result::Absent();
    }
    // A stored empty text counts as a list with no entries: it is Present, not Absent, and never
    // reaches the parser.
    if (stored->empty()) {
        Log::Warning("Loaded value is empty or null.");
        co_return Result::Present({});
    }
    try {
        co_return Result::Present(engine::JsonToList(*stored));
    } catch (const std::exception& e) {
        Log::Error("Error deserializing data: {0}", e.what());
        co_return Result::Failed(e.what());
    }
}

// Hands back the result's value without asking whether the key was present, so the return value
// alone does not tell a failed load from an absent list. A caller that adds to the list and saves
// it again needs the checked variant.
engine::Task<std::vector<std::string>> SaveGameManager::LoadListFromCloud(std::string key) {
    CloudLoadResult<std::vector<std::string>> result = co_await LoadListFromCloudChecked(std::move(key));
    co_return std::move(result.value);
}

} // namespace game

DAYLILY_COMPONENT(game::SaveGameManager) {}
