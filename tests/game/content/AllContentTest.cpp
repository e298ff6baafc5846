// Every content file of the game (scenes, templates, asset records) loads
// without a fault: no unknown component, field or reference. Fixtures of the
// content tests (content/test/) are checked by ContentFixturesTest instead,
// where their test-only types are registered.
//
// Every module's registrations must be linked into this program for the check
// to mean anything (see ComponentRegistry.hpp on linking).

#include "engine/content/ContentFixture.hpp"

#include "engine/content/ContentLoader.hpp"

#include <string>

using namespace engine;

namespace {

class AllContentTest : public ContentFixture {};

TEST_F(AllContentTest, EveryContentFileLoadsWithoutFaults) {
    std::vector<std::string> faults;
    int checked = 0;
    for (const std::string& file : ContentLoader::ListContentFiles(ContentDir())) {
        if (file.rfind("test/", 0) == 0) continue;
        ++checked;
        for (const auto& e : ContentLoader::Validate(ContentDir(), file)) faults.push_back(e.ToString());
    }
    // A placed template's faults are found again by every file that places it.
    std::sort(faults.begin(), faults.end());
    faults.erase(std::unique(faults.begin(), faults.end()), faults.end());
    std::string listing;
    for (const auto& f : faults) listing += "\n  " + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " fault(s) in " << checked << " content file(s):" << listing;
}

} // namespace
