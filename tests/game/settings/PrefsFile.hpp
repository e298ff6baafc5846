#pragma once
// Opens the device preference store on a scratch file for one test, so a test
// can tell a value that reached the file (the store was saved) from one that
// only lives in memory.

#include "engine/util/PlayerPrefs.hpp"
#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace settingstest {

class PrefsFile {
public:
    PrefsFile() { engine::PlayerPrefs::Open(dir_ / "prefs.json"); }
    ~PrefsFile() {
        engine::PlayerPrefs::DeleteAll();
        engine::PlayerPrefs::Close();
    }
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    /// The value of `key` as written in the file now; nothing when the file or key is absent.
    std::optional<nlohmann::json> OnDisk(const std::string& key) const {
        std::ifstream in(dir_ / "prefs.json");
        if (!in) return std::nullopt;
        nlohmann::json root = nlohmann::json::parse(in, nullptr, false);
        if (!root.is_object() || !root.contains(key)) return std::nullopt;
        return root[key]["value"];
    }

private:
    const TempFolder dir_{"prefs"};
};

} // namespace settingstest
