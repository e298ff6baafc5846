#pragma once
// A damaged embedded backend file must not lock the player out of the game:
// it is moved aside (kept, for a look later) and a fresh backend starts.

#include <filesystem>
#include <optional>
#include <string>

namespace daylily {

/// True when an error opening the backend says its file is not a sound
/// database (damaged or not a database at all), as opposed to busy or locked.
bool IsDamagedBackendError(const std::exception& e);

/// Renames `<backendDir>/backend.sqlite3` and its journal files to a name
/// ending in ".damaged-<UTC time>"; returns the database's new path, or
/// nothing with `error` set when it could not be moved.
std::optional<std::filesystem::path> MoveDamagedBackendAside(const std::filesystem::path& backendDir,
                                                             std::string& error);

} // namespace daylily
