#include "engine/util/Paths.hpp"

#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <unistd.h>

using engine::Paths;
namespace fs = std::filesystem;

namespace {

// Sets an environment variable for one scope and puts the old value back.
class ScopedEnv {
public:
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
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("daylily-paths-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        Paths::SetDataDir({});
        Paths::SetAssetsDir({});
        Paths::SetContentDir({});
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

} // namespace

TEST_F(PathsTest, DefaultDataDirFollowsXdg) {
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg-data");
        EXPECT_EQ(Paths::DefaultDataDir(), fs::path("/srv/xdg-data/daylily"));
    }
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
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
    fs::path nested = dir_ / "one" / "two";
    ASSERT_TRUE(Paths::SetDataDir(nested));
    EXPECT_TRUE(fs::is_directory(nested));
    EXPECT_EQ(Paths::DataDir(), nested);

    ScopedEnv xdg("XDG_DATA_HOME", "/srv/xdg-data");
    Paths::SetDataDir({});
    EXPECT_EQ(Paths::DataDir(), fs::path("/srv/xdg-data/daylily"));
}

TEST_F(PathsTest, DataDirThatCannotBeCreatedIsAnErrorAndKeepsThePrevious) {
    ASSERT_TRUE(Paths::SetDataDir(dir_ / "good"));
    std::ofstream(dir_ / "file") << "x";
    engine::Log::SetConsoleEnabled(false);
    engine::LogCapture log;
    EXPECT_FALSE(Paths::SetDataDir(dir_ / "file" / "data"));
    EXPECT_FALSE(Paths::SetDataDir(dir_ / "file"));
    engine::Log::SetConsoleEnabled(true);
    EXPECT_EQ(log.Count("Cannot create the data folder"), 2);
    EXPECT_EQ(Paths::DataDir(), dir_ / "good");
}

TEST_F(PathsTest, AssetsAndContentDefaultToTheProjectFolders) {
    fs::path source = DAYLILY_SOURCE_DIR;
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
