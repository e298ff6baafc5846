/*
 * Checks a file write that makes missing folders, replaces the old contents as a whole and can
 * restrict the file to its owner. The call returns an empty string on success and an error text
 * otherwise. Each test works in its own temporary folder and looks at what is on disk afterwards,
 * including the ".tmp" file next to the target.
 */
#include "engine/util/AtomicFile.hpp"
#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace fs = std::filesystem;
using engine::FileAccess;
using engine::WriteFileAtomically;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    static std::string Read(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    static unsigned ModeOf(const fs::path& p) {
        struct stat info {};
        ::stat(p.c_str(), &info);
        // Keeps only the permission bits, dropping the file type that shares the field.
        return info.st_mode & 0777;
    }

    const TempFolder root_{"atomic"};
    const fs::path folder_ = root_ / "files"; // not there yet: the writes make it
};

TEST_F(AtomicFileTest, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    const fs::path file = folder_ / "nested" / "state.json";
    ASSERT_EQ(WriteFileAtomically(file, "a much longer first text"), "");
    // Shorter than the first text, so writing over the old bytes without truncating would leave a
    // tail behind.
    ASSERT_EQ(WriteFileAtomically(file, "short", false), "");
    EXPECT_EQ(Read(file), "short");
    EXPECT_FALSE(fs::exists(fs::path(file) += ".tmp"));
}

TEST_F(AtomicFileTest, AnOwnerOnlyFileIsNeverReadableByOthers) {
    const fs::path file = folder_ / "session";
    fs::create_directories(folder_);
    // An older readable copy and a stale temporary file left by a crash must not lend the secret their mode.
    { std::ofstream(file) << "old"; }
    fs::permissions(file, fs::perms::all);
    const fs::path temp = fs::path(file) += ".tmp";
    { std::ofstream(temp) << "stale"; }
    fs::permissions(temp, fs::perms::all);

    ASSERT_EQ(WriteFileAtomically(file, "token\n", true, FileAccess::OwnerOnly), "");
    EXPECT_EQ(Read(file), "token\n");
    // Read and write for the owner, nothing for anyone else.
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_FALSE(fs::exists(temp));
}

TEST_F(AtomicFileTest, AFolderThatCannotBeMadeIsAnErrorAndTheFileStaysAsItWas) {
    fs::create_directories(folder_);
    const fs::path blocker = folder_ / "not-a-folder";
    { std::ofstream(blocker) << "x"; }
    // A regular file stands where the parent folder would have to be, so the folder cannot be
    // made.
    EXPECT_NE(WriteFileAtomically(blocker / "file", "text"), "");
    EXPECT_EQ(Read(blocker), "x");
}

} // namespace
