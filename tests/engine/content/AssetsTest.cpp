// The asset registry: loads by path, cached, listed by folder, checked
// without loading, and strict about the paths it accepts.

#include "ContentFixture.hpp"
#include "ContentTestTypes.hpp"
#include "support/TempFolder.hpp"

#include "engine/core/Template.hpp"
#include "engine/util/Paths.hpp"

#include <fstream>

using namespace engine;
using namespace contenttest;

namespace {

class AssetsTest : public ContentFixture {};

TEST_F(AssetsTest, LoadsOnceAndCachesByPath) {
    auto a = Assets::Load<TestTexture>("test/Textures/frog_green");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text, "green frog");
    EXPECT_EQ(Assets::Load<TestTexture>("test/Textures/frog_green"), a);
    Assets::ClearCache();
    auto b = Assets::Load<TestTexture>("test/Textures/frog_green");
    EXPECT_NE(b, a);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(AssetsTest, MissingAssetIsNullAndTheLogNamesThePath) {
    EXPECT_FALSE(Assets::Load<TestTexture>("test/Textures/frog_purple"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no TestTexture asset \"test/Textures/frog_purple\""));
    // A record file of another type is not this type's asset.
    EXPECT_FALSE(Assets::Load<TestSkin>("test/Skins/basic_trail"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "no TestSkin asset \"test/Skins/basic_trail\" (the record there is TestTrail)"));
    std::string error;
    EXPECT_FALSE(Assets::TryLoad<TestTexture>("nothing/here", error));
    EXPECT_EQ(error, "no TestTexture asset \"nothing/here\"");
}

TEST_F(AssetsTest, PathsOutsideThePatternAreRefused) {
    const char* bad[] = {"", "../content/test/Textures/frog_green", "/etc/passwd", "a//b", "a/", "a\\b",
                         "test/./Textures", ".hidden", "a/b;rm", "name\n", "sprite%20x", "a/ b"};
    for (const char* path : bad) {
        EXPECT_FALSE(Assets::IsValidPath(path)) << path;
        log.Clear();
        EXPECT_FALSE(Assets::Load<TestTexture>(path)) << path;
        EXPECT_TRUE(log.Contains(LogLevel::Error, "invalid asset path")) << path;
        EXPECT_FALSE(Assets::Exists<TestTexture>(path)) << path;
    }
    for (const char* path : {"Sprites/frog_green", "Customization/Trails/trail_basic", "UI/Button (Pressed)",
                             "a-b/c_d.e"})
        EXPECT_TRUE(Assets::IsValidPath(path)) << path;
}

TEST_F(AssetsTest, ListsAndLoadsEveryAssetOfATypeInAFolder) {
    EXPECT_EQ(Assets::List<TestSkin>("test/Skins"), (std::vector<std::string>{"test/Skins/blue", "test/Skins/green"}));
    EXPECT_EQ(Assets::List<TestTrail>("test/Skins/"), std::vector<std::string>{"test/Skins/basic_trail"});
    auto skins = Assets::LoadAll<TestSkin>("test/Skins");
    ASSERT_EQ(skins.size(), 2u);
    EXPECT_EQ(skins[0]->Id, 2);
    EXPECT_EQ(skins[1]->Id, 1);
    EXPECT_TRUE(Assets::List<TestSkin>("test/NoSuchFolder").empty());
    EXPECT_EQ(Assets::List<Template>("test/templates"),
              (std::vector<std::string>{"test/templates/Chain", "test/templates/Segment"}));
}

TEST_F(AssetsTest, ExistsChecksWithoutLoading) {
    EXPECT_TRUE(Assets::Exists<TestSkin>("test/Skins/green"));
    EXPECT_FALSE(Assets::Exists<TestSkin>("test/Skins/basic_trail"));
    EXPECT_TRUE(Assets::Exists<Template>("test/templates/Segment"));
    EXPECT_FALSE(Assets::Exists<Template>("test/templates/Nope"));
    EXPECT_TRUE(Assets::Exists<TestTexture>("test/Textures/cancel"));
}

TEST_F(AssetsTest, UnregisteredTypeIsAnErrorNotACrash) {
    struct Unregistered {};
    EXPECT_FALSE(Assets::IsRegistered(typeid(Unregistered)));
    EXPECT_FALSE(Assets::Load<Unregistered>("test/Textures/cancel"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no asset type is registered for \"test/Textures/cancel\""));
}

TEST_F(AssetsTest, AssetsFolderComesBeforeTheContentFolder) {
    const TempFolder root("assets-order");
    std::filesystem::create_directories(root / "assets" / "T");
    std::filesystem::create_directories(root / "content" / "T");
    {
        std::ofstream(root / "assets" / "T" / "x.txt") << "from assets";
        std::ofstream(root / "content" / "T" / "x.txt") << "from content";
        std::ofstream(root / "content" / "T" / "y.txt") << "only content";
    }
    Assets::SetRoots(root / "assets", root / "content");
    EXPECT_EQ(Assets::Load<TestTexture>("T/x")->text, "from assets");
    EXPECT_EQ(Assets::Load<TestTexture>("T/y")->text, "only content");
    EXPECT_EQ(Assets::List<TestTexture>("T"), (std::vector<std::string>{"T/x", "T/y"}));
}

TEST_F(AssetsTest, WithoutRootsTheFoldersOfPathsAreSearched) {
    Assets::SetRoots({}, {});
    platform.SetContentDir(ContentDir());
    EXPECT_EQ(Assets::ContentDir(), Paths::ContentDir());
    EXPECT_EQ(Assets::AssetsDir(), Paths::AssetsDir());
    EXPECT_TRUE(Assets::Load<Template>("test/templates/Segment"));
}

} // namespace
