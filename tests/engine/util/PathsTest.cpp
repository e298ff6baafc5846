/*
 * Checks where Paths places the data, assets and content folders, and what it reports when one
 * cannot be used. Folders chosen through the setters are process-wide and win over the defaults
 * until an empty path resets them. The search for a folder is tested apart from that state:
 * FindDataFolder takes its starting points in a DataSearch and returns what it found. Tests build
 * their trees under a temporary folder, and ScopedEnv replaces environment variables for a scope.
 */
#include "engine/util/Paths.hpp"

#include "engine/core/Log.hpp"
#include "support/QuietConsole.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>
#include <unistd.h>

using engine::Paths;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
    // A null value removes the variable. The old value is copied because the text behind getenv
    // may change, whereas name_ keeps only the pointer, so the name must outlive the object; the
    // tests pass literals.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1); else ::unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

class PathsTest : public ::testing::Test {
protected:
    // Runs before folder_ is destroyed, so Paths no longer points into the temporary tree when the
    // next test starts.
    void TearDown() override {
        Paths::SetDataDir({});
        Paths::SetAssetsDir({});
        Paths::SetContentDir({});
    }
    const TempFolder folder_{"paths"};
    // Initialised from folder_, so it must stay declared after it.
    const fs::path dir_ = folder_.path();
};

} // namespace

TEST_F(PathsTest, DefaultDataDirFollowsXdg) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg-data");
        EXPECT_EQ(Paths::DefaultDataDir(), fs::path("/srv/xdg-data/daylily"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        // Without XDG_DATA_HOME, the folder is built from HOME with .local/share added.
        ScopedEnv home("HOME", "/home/frog");
        EXPECT_EQ(Paths::DefaultDataDir(), fs::path("/home/frog/.local/share/daylily"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", "relative/ignored"); // not absolute: not valid XDG
        ScopedEnv home("HOME", "/home/frog");
        EXPECT_EQ(Paths::DefaultDataDir(), fs::path("/home/frog/.local/share/daylily"));
    }
}

TEST_F(PathsTest, SetDataDirCreatesItAndEmptyResets) {
    // Two missing levels show that parent folders are created as well.
    fs::path nested = dir_ / "one" / "two";
    ASSERT_TRUE(Paths::SetDataDir(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(Paths::DataDir(), nested);

    ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg-data");
    // After the reset the default is worked out from the environment in force now, not from a
    // value remembered earlier.
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), fs::path("/srv/xdg-data/daylily"));
}

TEST_F(PathsTest, DataDirThatCannotBeCreatedIsAnErrorAndKeepsThePrevious) {
    ASSERT_TRUE(Paths::SetDataDir(dir_ / "good"));
    // A regular file stands in the way, so a folder can be made neither below it nor in its place.
    // The temporary stream closes at the end of the statement, so the file is there before the
    // next line.
    std::ofstream(dir_ / "file") << "x";
    // Declared outside the quiet block so that its entries can still be counted afterwards; each
    // refused call logs one error.
    engine::LogCapture log;
    {
        QuietConsole quiet;
        EXPECT_FALSE(Paths::SetDataDir(dir_ / "file" / "data"));
        EXPECT_FALSE(Paths::SetDataDir(dir_ / "file"));
    }
    EXPECT_EQ(log.Count("Cannot create the data folder"), 2);
    EXPECT_EQ(Paths::DataDir(), dir_ / "good");
}

TEST_F(PathsTest, AssetsAndContentDefaultToTheProjectFolders) {
    fs::path source = DAYLILY_SOURCE_DIR;
    // Compares the folders themselves, not their spelling, so a path with "." or ".." parts still
    // passes.
    EXPECT_TRUE(fs::equivalent(Paths::AssetsDir(), source / "assets"));
    EXPECT_TRUE(fs::equivalent(Paths::ContentDir(), source / "content"));

    Paths::SetAssetsDir(dir_ / "a");
    Paths::SetContentDir(dir_ / "c");
    EXPECT_EQ(Paths::AssetsDir(), dir_ / "a");
    EXPECT_EQ(Paths::ContentDir(), dir_ / "c");
    Paths::SetAssetsDir({});
    Paths::SetContentDir({});
    EXPECT_TRUE(fs::equivalent(Paths::AssetsDir(), source / "assets"));
}

namespace {

// Where each data folder is found, with a made-up tree for each case: an
// installed prefix, a source tree and a build folder, each holding what the
// case names.
struct LookupCase {
    // Becomes part of the test name, so it must be unique and hold only letters and digits, as
    // GoogleTest requires.
    const char* name;
    std::vector<std::string> folders; // created under the case's root
    const char* override;             // relative to the root; null: none
    // Also relative to the root. The folder need not exist, as several cases do not create it.
    const char* executableDir;
    const char* sourceDir;            // null: none recorded
    const char* expect;               // null: nothing found
};

// Keeps the PathsTest fixture, so each case gets its own temporary folder and the same reset.
class DataFolderLookupTest : public PathsTest, public ::testing::WithParamInterface<LookupCase> {};

TEST_P(DataFolderLookupTest, FindsTheFolderInOrder) {
    const LookupCase& c = GetParam();
    for (const std::string& f : c.folders) fs::create_directories(dir_ / f);
    Paths::DataSearch search;
    if (c.override) search.override = dir_ / c.override;
    search.executableDir = dir_ / c.executableDir;
    if (c.sourceDir) search.sourceDir = dir_ / c.sourceDir;
    Paths::DataLookup lookup = Paths::FindDataFolder("assets", search);
    if (c.expect) {
        // Ends the test when nothing was found, because the next line reads the optional.
        ASSERT_TRUE(lookup.found.has_value()) << Paths::NotFoundMessage("assets", lookup);
        EXPECT_TRUE(fs::equivalent(*lookup.found, dir_ / c.expect)) << *lookup.found;
    } else {
        // The streamed text is evaluated only when the check fails, which is when found holds a
        // value.
        EXPECT_FALSE(lookup.found.has_value()) << *lookup.found;
    }
}

// The cases fix the order of the search. An override decides alone, so a mistyped one finds
// nothing even if other folders exist. Next comes share/daylily beside the program's bin folder:
// p/bin leads to p/share/daylily/assets. The recorded source tree follows, and last a walk up from
// the program. The walk accepts a folder only if it holds both assets and content, so that an
// unrelated assets folder is not taken; the source tree is accepted with assets alone. The tmp
// folders are decoys that the source tree must beat.
INSTANTIATE_TEST_SUITE_P(
    Table, DataFolderLookupTest,
    ::testing::Values(
        LookupCase{"FlagWinsOverEverything", {"mine", "p/share/daylily/assets", "src/assets"}, "mine", "p/bin", "src", "mine"},
        LookupCase{"MissingFlagFallsBackToNothing", {"p/share/daylily/assets", "src/assets"}, "typo", "p/bin", "src", nullptr},
        LookupCase{"InstalledBesideTheProgram", {"p/share/daylily/assets", "src/assets", "src/content"}, nullptr, "p/bin", "src",
                   "p/share/daylily/assets"},
        LookupCase{"SourceTreeFromAnyBuildFolder", {"src/assets", "tmp/build/app", "tmp/assets", "tmp/content"}, nullptr,
                   "tmp/build/app", "src", "src/assets"},
        LookupCase{"WalkUpWhenTheSourceTreeIsGone", {"proj/assets", "proj/content", "proj/build/app"}, nullptr, "proj/build/app",
                   "gone", "proj/assets"},
        LookupCase{"WalkUpNeedsBothFolders", {"proj/assets", "proj/build/app"}, nullptr, "proj/build/app", nullptr, nullptr},
        LookupCase{"NoneFound", {"p/bin"}, nullptr, "p/bin", "src", nullptr}),
    [](const ::testing::TestParamInfo<LookupCase>& info) { return std::string(info.param.name); });

TEST_F(PathsTest, NothingFoundNamesTheFoldersTried) {
    // The empty first member means that no override is given, so the message has to list the later
    // places.
    Paths::DataSearch search{{}, dir_ / "p" / "bin", dir_ / "src"};
    Paths::DataLookup lookup = Paths::FindDataFolder("content", search);
    ASSERT_FALSE(lookup.found.has_value());
    std::string message = Paths::NotFoundMessage("content", lookup);
    EXPECT_NE(message.find("content folder"), std::string::npos) << message;
    EXPECT_NE(message.find((dir_ / "p" / "share" / "daylily" / "content").string()), std::string::npos) << message;
    EXPECT_NE(message.find((dir_ / "src" / "content").string()), std::string::npos) << message;
    EXPECT_NE(message.find("every folder above " + (dir_ / "p" / "bin").string()), std::string::npos) << message;
    EXPECT_NE(message.find("--content-dir"), std::string::npos) << message;
}

TEST_F(PathsTest, TheCheckNamesAMissingFolderGiven) {
    std::string error;
    // With nothing set, the check passes on the project's own folders.
    EXPECT_TRUE(Paths::CheckDataFolders(error)) << error;
    // Unlike SetDataDir, this setter does not create the folder; the check is what reports that it
    // is missing.
    Paths::SetContentDir(dir_ / "nothing-here");
    EXPECT_FALSE(Paths::CheckDataFolders(error));
    EXPECT_EQ(error, "--content-dir: " + (dir_ / "nothing-here").string() + " is not a folder");
}

} // namespace
