#pragma once
// Where things are: the data folder (device preferences, local files, the
// embedded backend), the installed assets (sprites, sounds, fonts) and the
// content (scenes, templates, configuration). Main thread only.
//
// Assets and content default to the `assets` and `content` folders of the
// project: the nearest folder above the executable that holds both (so a binary
// in any build folder of the source tree finds them), else the nearest such
// folder above the working directory, else the working directory itself (with
// a warning). The app may override each.

#include <filesystem>

namespace engine {

class Paths {
public:
    /// Sets the data folder and creates it. False, with an error logged, when it
    /// cannot be created (the previous folder stays). An empty path goes back to
    /// the default. Relative paths are made absolute now.
    static bool SetDataDir(const std::filesystem::path& dir);
    /// The data folder set by SetDataDir, else DefaultDataDir() (not created).
    static std::filesystem::path DataDir();

    /// Overrides the assets folder; an empty path goes back to the default.
    static void SetAssetsDir(const std::filesystem::path& dir);
    static std::filesystem::path AssetsDir();
    /// Overrides the content folder; an empty path goes back to the default.
    static void SetContentDir(const std::filesystem::path& dir);
    static std::filesystem::path ContentDir();

    /// $XDG_DATA_HOME/daylily when that is set to an absolute path, else
    /// $HOME/.local/share/daylily (the home from the user database if HOME is unset).
    static std::filesystem::path DefaultDataDir();
};

} // namespace engine
