#pragma once
// Where things are: the data folder (device preferences, local files, the
// embedded backend), the installed assets (sprites, sounds, fonts) and the
// content (scenes, templates, configuration). Main thread only.
//
// The assets and content folders are looked for in this order: the folder the
// app sets (--assets-dir, --content-dir); next to an installed program
// (<prefix>/share/daylily/ beside <prefix>/bin/); the source tree the program
// was built from; the nearest folder above the executable that holds both
// `assets` and `content`. When none has it, CheckDataFolders names every folder
// tried.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Paths {
public:
    /// Sets the data folder and creates it. False, with an error logged, when it
    /// cannot be created (the previous folder stays). An empty path goes back to
    /// the default. Relative paths are made absolute now.
    static bool SetDataDir(const std::filesystem::path& dir);
    /// The data folder set by SetDataDir, else DefaultDataDir() (not created).
    static std::filesystem::path DataDir();

    /// Overrides the assets folder; an empty path goes back to the search.
    static void SetAssetsDir(const std::filesystem::path& dir);
    /// The assets folder found (see above). Found nothing: the working
    /// directory's `assets`, with an error logged once.
    static std::filesystem::path AssetsDir();
    /// Overrides the content folder; an empty path goes back to the search.
    static void SetContentDir(const std::filesystem::path& dir);
    static std::filesystem::path ContentDir();

    /// True when both folders are found; else false and one line naming the
    /// folders tried for the one missing.
    static bool CheckDataFolders(std::string& error);

    /// $XDG_DATA_HOME/daylily when that is set to an absolute path, else
    /// $HOME/.local/share/daylily (the home from the user database if HOME is unset).
    static std::filesystem::path DefaultDataDir();

    /// Where to look for a data folder, in order of the search above.
    struct DataSearch {
        std::filesystem::path override;      // set by the app; empty: none
        std::filesystem::path executableDir; // the running program's folder
        std::filesystem::path sourceDir;     // recorded at build time; empty: none
    };
    struct DataLookup {
        std::optional<std::filesystem::path> found;
        /// The candidates looked at, in order; the last names the walk up.
        std::vector<std::string> tried;
    };
    /// Finds the folder `name` ("assets" or "content") as the search says.
    static DataLookup FindDataFolder(const std::string& name, const DataSearch& search);
    /// The running program's search for `name`.
    static DataSearch ProgramSearch(const std::string& name);
    /// One line for a lookup that found nothing.
    static std::string NotFoundMessage(const std::string& name, const DataLookup& lookup);
};

} // namespace engine
