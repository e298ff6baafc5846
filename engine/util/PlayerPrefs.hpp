#pragma once
// The device preference store: small int, float and string values under string
// keys, kept in one readable JSON file in the data folder:
//   {"SoundOn": {"type": "int", "value": 1}, "maskRadiusPlayer": {"type": "float", "value": 0.5}}
// A key holds one type at a time: setting an int replaces a string of the same
// key, and reading a key as another type gives the default.
//
// Changes live in memory until Save() (or Close()) writes the whole file at once:
// a temporary file beside it, flushed to disk, then renamed over it, so a crash
// leaves either the old file or the new one. A file that cannot be read or parsed
// is logged as an error, moved aside to "<file>.corrupt" and replaced by an empty
// store; the game starts with defaults instead of failing.
//
// Before Open() the store works in memory only and Save() writes nothing (tests
// of game components rely on this). Main thread only.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static void SetInt(std::string_view key, int32_t value);
    static int32_t GetInt(std::string_view key, int32_t defaultValue = 0);
    /// NaN and infinities cannot be stored; they are logged as an error and the key keeps its value.
    static void SetFloat(std::string_view key, float value);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static void SetString(std::string_view key, std::string_view value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");

    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    /// Writes the store to its file now. False (and an error logged) when the write
    /// failed; false without a log when no file is open.
    static bool Save();

    /// Loads the store from a file (the app opens "<data dir>/prefs.json" once).
    /// Saves and closes a store that is already open first. A missing file is an
    /// empty store. Returns false when the file was corrupt or unreadable (see above).
    static bool Open(const std::filesystem::path& filePath);
    /// Saves, then forgets the file and every value (as at the end of the process).
    static void Close();
    /// The open file, or an empty path.
    static std::filesystem::path FilePath();
};

} // namespace engine
