#include "engine/util/Paths.hpp"

#include "engine/core/Log.hpp"

#include <cstdlib>
#include <optional>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

struct PathState {
    fs::path dataDir;
    fs::path assetsDir;
    fs::path contentDir;
    std::optional<fs::path> projectRoot; // found once, on first use
};

PathState& State() {
    static PathState state;
    return state;
}

bool HoldsAssetsAndContent(const fs::path& dir) {
    std::error_code ec;
    return fs::is_directory(dir / "assets", ec) && fs::is_directory(dir / "content", ec);
}

std::optional<fs::path> SearchUpwards(fs::path dir) {
    std::error_code ec;
    dir = fs::weakly_canonical(dir, ec);
    if (ec || dir.empty()) return std::nullopt;
    while (true) {
        if (HoldsAssetsAndContent(dir)) return dir;
        fs::path parent = dir.parent_path();
        if (parent == dir) return std::nullopt;
        dir = parent;
    }
}

const fs::path& ProjectRoot() {
    PathState& state = State();
    if (!state.projectRoot) {
        std::error_code ec;
        fs::path executable = fs::read_symlink("/proc/self/exe", ec);
        std::optional<fs::path> found;
        if (!ec) found = SearchUpwards(executable.parent_path());
        fs::path cwd = fs::current_path(ec);
        if (!found && !ec) found = SearchUpwards(cwd);
        if (!found) {
            Log::Warning("Could not find a folder holding assets and content above {0} or {1}; using {1}",
                         executable.parent_path().string(), cwd.string());
            found = cwd;
        }
        state.projectRoot = *found;
    }
    return *state.projectRoot;
}

fs::path Absolute(const fs::path& dir) {
    std::error_code ec;
    fs::path result = fs::absolute(dir, ec);
    return ec ? dir : result.lexically_normal();
}

} // namespace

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
    State().dataDir = absolute;
    return true;
}

fs::path Paths::DataDir() {
    const fs::path& dir = State().dataDir;
    return dir.empty() ? DefaultDataDir() : dir;
}

void Paths::SetAssetsDir(const fs::path& dir) { State().assetsDir = dir.empty() ? dir : Absolute(dir); }

fs::path Paths::AssetsDir() {
    const fs::path& dir = State().assetsDir;
    return dir.empty() ? ProjectRoot() / "assets" : dir;
}

void Paths::SetContentDir(const fs::path& dir) { State().contentDir = dir.empty() ? dir : Absolute(dir); }

fs::path Paths::ContentDir() {
    const fs::path& dir = State().contentDir;
    return dir.empty() ? ProjectRoot() / "content" : dir;
}

fs::path Paths::DefaultDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg && fs::path(xdg).is_absolute()) return fs::path(xdg) / "daylily";
    const char* home = std::getenv("HOME");
    fs::path homeDir;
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
