#pragma once
// A fresh, empty folder of its own under the system's temporary folder
// ($TMPDIR, else /tmp), made by mkdtemp and removed with everything in it when
// the object goes. Every test that needs files on disk takes one: mkdtemp picks
// a name no other process holds, so two test programs running at once (ctest
// -j, or two build folders on one machine) never share a folder.

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include <stdlib.h>

class TempFolder {
public:
    /// `purpose` (letters, digits and '-') goes into the name, to tell whose a left-over folder is.
    explicit TempFolder(const std::string& purpose) {
        const std::string pattern =
            (std::filesystem::temp_directory_path() / ("daylily-" + purpose + "-XXXXXX")).string();
        std::vector<char> name(pattern.begin(), pattern.end());
        name.push_back('\0');
        if (!::mkdtemp(name.data())) {
            throw std::runtime_error("cannot make a temporary folder " + pattern + ": " + std::strerror(errno));
        }
        path_ = name.data();
    }
    ~TempFolder() {
        if (keep_) return;
        std::error_code ec; // a test that failed half-way may leave anything behind: remove what can be
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& child) const { return path_ / child; }
    std::string string() const { return path_.string(); }
    /// Leaves the folder on disk when the object goes: a failed test's output kept for a look.
    void Keep() { keep_ = true; }

private:
    std::filesystem::path path_;
    bool keep_ = false;
};
