#pragma once
// One saved key of the player's profile read from the cloud save, with the
// retries the start-up load gives every key: its parts (the jumps, the
// experience, the best scores, the equipped ids) each read their own keys
// through it.

#include "engine/core/Task.hpp"

#include <optional>
#include <string>

namespace game {

class SavedKeyReader {
public:
    /// The key's text, or nothing (absent, failed, or no store in the scene);
    /// `failed` tells a failed read.
    static engine::Task<std::optional<std::string>> Load(std::string key, bool* failed = nullptr);
};

} // namespace game
