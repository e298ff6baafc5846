// Installed files read as text: the answer comes on a later frame, a missing
// file or a path that leaves the installed folder is a failed request.

#include "support/EngineFixture.hpp"
#include "support/TempFolder.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/InstalledFiles.hpp"

#include <filesystem>
#include <fstream>

using namespace engine;

namespace {

// Requests text files from a scratch installed folder and checks both the answer and when it
// arrives. The constructor writes the files before it points the asset roots at them, and the
// destructor empties the roots again because they are shared state. Request() starts a request,
// runs one frame and hands back the response.
class InstalledFilesTest : public EngineFixture {
protected:
    InstalledFilesTest() {
        std::filesystem::create_directories(root / "installed" / "Words");
        // The temporary stream closes at the end of the statement, so the file is complete before
        // a request reads it.
        std::ofstream(root / "installed" / "Words" / "list.txt") << "toad\r\nnewt\n";
        std::ofstream(root / "secret.txt") << "not installed";
        Assets::SetRoots(root / "installed", root / "content");
    }
    ~InstalledFilesTest() override { Assets::SetRoots({}, {}); }
    InstalledFileResponse Request(const std::string& path) {
        Task<InstalledFileResponse> request = InstalledFiles::RequestText(path);
        EXPECT_FALSE(request.IsCompleted()) << "answered within the call";
        Frames(1);
        EXPECT_TRUE(request.IsCompleted());
        return request.IsCompleted() ? request.Result() : InstalledFileResponse{};
    }
    // Must stay declared before root: members are initialised in declaration order, and root is
    // taken from folder.
    const TempFolder folder{"installed"};
    const std::filesystem::path root = folder.path();
};

TEST_F(InstalledFilesTest, AnswersOnALaterFrame) {
    InstalledFileResponse words = Request("Words/list.txt");
    EXPECT_TRUE(words.success);
    EXPECT_EQ(words.text, "toad\r\nnewt\n");
    EXPECT_TRUE(words.error.empty());
    EXPECT_EQ(InstalledFiles::FullPath("Words/list.txt"), root / "installed" / "Words" / "list.txt");
}

TEST_F(InstalledFilesTest, MissingFilesAndPathsOutsideTheFolderFail) {
    // The file behind "../secret.txt" does exist, so its failure comes from leaving the folder,
    // not from a missing file.
    for (const char* path : {"Words/none.txt", "../secret.txt", "/etc/passwd", "Words", ""}) {
        SCOPED_TRACE(path);
        InstalledFileResponse r = Request(path);
        EXPECT_FALSE(r.success);
        EXPECT_TRUE(r.text.empty());
        EXPECT_FALSE(r.error.empty());
    }
}

} // namespace
