/*
 * Reads one cloud key through the save manager's checked retrying load and turns its three-way
 * answer into an optional text plus a failure flag the caller may ask for.
 */
#include "game/profile/SavedKeyReader.hpp"

#include "engine/core/Log.hpp"
#include "game/profile/CloudLoadResult.hpp"
#include "game/profile/SaveGameManager.hpp"

#include <utility>

namespace game {

namespace {

constexpr int kLoadAttempts = 3;
constexpr int kLoadDelayMilliseconds = 1000;

} // namespace

engine::Task<std::optional<std::string>> SavedKeyReader::Load(std::string key, bool* failed) {
    SaveGameManager* store = SaveGameManager::Instance();
    if (!store) {
        engine::Log::Error("Cannot load {0}: the scene has no cloud save manager.", key);
        if (failed) *failed = true;
        co_return std::nullopt;
    }
    CloudLoadResult<std::string> result =
        co_await store->LoadDataWithRetryChecked(key, kLoadAttempts, kLoadDelayMilliseconds);
    // Set before the return below, since an absent key and a failed read both give nothing and
    // only this flag tells them apart.
    if (failed) *failed = result.IsFailed();
    if (!result.IsPresent()) co_return std::nullopt;
    co_return std::move(result.value);
}

} // namespace game
