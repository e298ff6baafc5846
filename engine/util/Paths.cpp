/*
 * Decides which folders the program reads its data from and writes its own files to. One
 * process-wide state holds the chosen data folder and, for assets and content, an override and a
 * cached search result. A request for either folder takes the override first, then the cache, and
 * only then runs the search, which probes candidates on disk and records each for the error
 * message. CheckDataFolders runs the same search but reports a failure to its caller instead of
 * falling back.
 */
#include "engine/util/Paths.hpp"

#include "engine/core/Log.hpp"

#include <cstdlib>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct FolderState {
    // Checked before `found`, so setting it takes effect even after a search has run, and clearing
    // it brings the cached result back without a new search.
    fs::path override;
    std::optional<fs::path> found; // the search's result, found once, on first use
};

struct PathState {
    fs::path dataDir;
    FolderState assets;
    FolderState content;
};

PathState& State() {
    static PathState state;
    return state;
}

// Every name other than "assets" selects the content state, so a third folder would need its own
// branch here.
FolderState& Folder(const std::string& name) { return name == "assets" ? State().assets : State().content; }

// The error_code overload keeps a failed check, such as a denied permission, from throwing; it
// counts as "no folder".
bool IsDirectory(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir, ec);
}

fs::path Absolute(const fs::path& dir) {
    std::error_code ec;
    fs::path result = fs::absolute(dir, ec);
    return ec ? dir : result.lexically_normal();
}

// Follows the Linux /proc link to the running binary. On failure the path is empty, which makes
// FindDataFolder skip the two steps that start from the executable.
fs::path ExecutableDir() {
    std::error_code ec;
    fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : executable.parent_path();
}

fs::path Resolve(const std::string& name) {
    FolderState& folder = Folder(name);
    if (!folder.override.empty()) return folder.override;
    if (!folder.found) {
        Paths::DataLookup lookup = Paths::FindDataFolder(name, Paths::ProgramSearch(name));
        if (lookup.found) {
            folder.found = *lookup.found;
        } else {
            std::error_code ec;
            // The fallback is cached like a real result, so later calls return it without
            // searching or logging again.
            folder.found = fs::current_path(ec) / name;
            Log::Error("{0}; using {1}", Paths::NotFoundMessage(name, lookup), folder.found->string());
        }
    }
    return *folder.found;
}

} // namespace

Paths::DataLookup Paths::FindDataFolder(const std::string& name, const DataSearch& search) {
    DataLookup lookup;
    // Records the candidate before testing it, so `tried` also names the folders that failed.
    auto consider = [&](const fs::path& dir) {
        lookup.tried.push_back(dir.string());
        if (IsDirectory(dir)) lookup.found = Absolute(dir);
        return lookup.found.has_value();
    };
    if (!search.override.empty()) {
        // A folder asked for is the only one tried: a typo must not fall back silently.
        consider(search.override);
        return lookup;
    }
    // An executable in /opt/game/bin leads to /opt/game/share/daylily/assets for the name
    // "assets".
    if (!search.executableDir.empty() &&
        consider(search.executableDir.parent_path() / "share" / "daylily" / name))
        return lookup;
    if (!search.sourceDir.empty() && consider(search.sourceDir / name)) return lookup;
    if (!search.executableDir.empty()) {
        std::error_code ec;
        // Symlinks and ".." are resolved first, because parent_path only cuts text and would
        // otherwise climb the wrong folders.
        fs::path dir = fs::weakly_canonical(search.executableDir, ec);
        lookup.tried.push_back("every folder above " + (ec ? search.executableDir : dir).string());
        for (; !ec && !dir.empty(); dir = dir.parent_path()) {
            // Both folders must be present even though one is wanted, so an unrelated folder that
            // merely holds an `assets` does not match.
            if (IsDirectory(dir / "assets") && IsDirectory(dir / "content")) {
                lookup.found = dir / name;
                break;
            }
            // The root is its own parent, so without this check the loop would never end there.
            if (dir.parent_path() == dir) break;
        }
    }
    return lookup;
}

Paths::DataSearch Paths::ProgramSearch(const std::string& name) {
    DataSearch search;
    search.override = Folder(name).override;
    search.executableDir = ExecutableDir();
#ifdef DAYLILY_SOURCE_TREE
    search.sourceDir = DAYLILY_SOURCE_TREE;
#endif
    return search;
}

std::string Paths::NotFoundMessage(const std::string& name, const DataLookup& lookup) {
    std::string tried;
    for (size_t i = 0; i < lookup.tried.size(); ++i) {
        // Three entries join as "a, b and c".
        if (i > 0) tried += i + 1 == lookup.tried.size() ? " and " : ", ";
        tried += lookup.tried[i];
    }
    return "cannot find the game's " + name + " folder (tried " + (tried.empty() ? "nothing" : tried) +
           "); give it with --" + name + "-dir DIR";
}

bool Paths::CheckDataFolders(std::string& error) {
    // Stops at the first folder missing, so `error` describes one folder, and it is left untouched
    // when both are found.
    for (const std::string name : {"assets", "content"}) {
        DataSearch search = ProgramSearch(name);
        DataLookup lookup = FindDataFolder(name, search);
        if (lookup.found) continue;
        error = search.override.empty() ? NotFoundMessage(name, lookup)
                                        : "--" + name + "-dir: " + search.override.string() + " is not a folder";
        return false;
    }
    return true;
}

bool Paths::SetDataDir(const fs::path& dir) {
    if (dir.empty()) {
        State().dataDir.clear();
        return true;
    }
    fs::path absolute = Absolute(dir);
    std::error_code ec;
    fs::create_directories(absolute, ec);
    if (ec || !fs::is_directory(absolute)) {
        Log::Error("Cannot create the data folder {0}: {1}", absolute.string(),
                   ec ? ec.message() : std::string("a file is in the way"));
        return false;
    }
    // Stored only after the folder is known to exist, so a failure above leaves the earlier choice
    // in force.
    State().dataDir = absolute;
    return true;
}

fs::path Paths::DataDir() {
    const fs::path& dir = State().dataDir;
    return dir.empty() ? DefaultDataDir() : dir;
}

void Paths::SetAssetsDir(const fs::path& dir) { State().assets.override = dir.empty() ? dir : Absolute(dir); }

fs::path Paths::AssetsDir() { return Resolve("assets"); }

void Paths::SetContentDir(const fs::path& dir) { State().content.override = dir.empty() ? dir : Absolute(dir); }

fs::path Paths::ContentDir() { return Resolve("content"); }

fs::path Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "daylily";
    const char* home = std::getenv("HOME");
    fs::path homeDir;
    // An empty HOME counts as unset and falls through to the user database; the working directory
    // is the last resort.
    if (home && *home) {
        homeDir = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        homeDir = pw->pw_dir;
    } else {
        homeDir = ".";
    }
    return homeDir / ".local" / "share" / "daylily";
}

} // namespace engine
