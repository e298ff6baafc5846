// The good fixtures of the content tests check clean, so a fault reported by
// another test comes from what that test meant to break.

#include "ContentFixture.hpp"

#include "engine/content/ContentLoader.hpp"

using namespace engine;

namespace {

class ContentFixturesTest : public ContentFixture {};

TEST_F(ContentFixturesTest, EveryGoodFixtureChecksClean) {
    std::vector<std::string> checked;
    for (const std::string& file : ContentLoader::ListContentFiles(ContentDir())) {
        if (file.rfind("test/", 0) != 0 || file.rfind("test/bad/", 0) == 0) continue;
        checked.push_back(file);
        EXPECT_EQ(Strings(ContentLoader::Validate(ContentDir(), file)), std::vector<std::string>{}) << file;
    }
    EXPECT_EQ(checked, (std::vector<std::string>{"test/Skins/basic_trail.asset.json", "test/Skins/blue.asset.json",
                                                 "test/Skins/green.asset.json", "test/scenes/Refs.scene.json",
                                                 "test/templates/Chain.template.json",
                                                 "test/templates/Segment.template.json"}));
}

} // namespace
