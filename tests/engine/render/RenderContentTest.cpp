// Render components and assets as content files name them.

#include "RenderFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Find.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"

using namespace engine;

namespace {

// Adds a content folder next to the private assets folder, with one sprite sheet and one material
// that the scenes below refer to. Build turns scene text into live objects in the engine, or into
// a list of errors.
class RenderContentTest : public RenderFixture {
protected:
    RenderContentTest() {
        content = root / "content";
        // An ofstream does not create folders, so the scenes folder must exist before Build writes
        // into it.
        std::filesystem::create_directories(content / "scenes");
        Assets::SetRoots(assets, content);
        WriteRowSheet("Sprites/frog_green", "frog_green", 4);
        WriteAsset("Materials/Ghost.material.json", R"({"shader": "Ghost/Mask", "floats": {"_MaskRadius": 0.5}})");
    }
    // The roots are static and outlive the test, so they are reset here, before the base class and
    // its temporary folder go away.
    ~RenderContentTest() override { Assets::SetRoots({}, {}); }

    // Writes the scene, loads it and returns the errors as text; an empty list means that the
    // scene was built. The temporary stream closes at the end of its statement, so the file is
    // complete before the loader opens it.
    std::vector<std::string> Build(const std::string& sceneJson) {
        std::ofstream(content / "scenes" / "Test.scene.json") << sceneJson;
        std::vector<std::string> out;
        for (const ContentError& e : ContentLoader::BuildSceneFile(content, "scenes/Test.scene.json"))
            out.push_back(e.ToString());
        return out;
    }

    std::filesystem::path content;
};

} // namespace

TEST_F(RenderContentTest, ComponentsAndAssetsLoadFromASceneFile) {
    auto errors = Build(R"({"objects": [
      {"name": "Main Camera", "position": [0, 1, -10], "components": [
        {"type": "Camera", "orthographicSize": 6, "isMain": true, "clearFlags": "SolidColor", "depth": -1}]},
      {"name": "Ghost", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/frog_green/frog_green_2", "flipX": true,
         "color": [1, 1, 1, 0.5], "sortingOrder": 4, "material": "Materials/Ghost"},
        {"type": "Animator", "defaultState": "Idle", "states": [
          {"name": "Idle", "frames": ["Sprites/frog_green/frog_green_0", "Sprites/frog_green/frog_green_1"],
           "frameRate": 8, "loop": true},
          {"name": "Away", "length": 0.5, "endEvent": "Hide",
           "tracks": [{"property": "ScaleY", "curve": {"keys": [{"time": 0, "value": 1}, {"time": 0.5, "value": 0}]}}]}]}]},
      {"name": "Costume", "components": [{"type": "SpriteRenderer", "material": "Materials/Ghost"}]},
      {"name": "Smoke", "components": [
        {"type": "ParticleSystem", "looping": false, "startSpeed": {"min": 1, "max": 2},
         "bursts": [{"time": 0, "count": 8}], "tilesX": 3, "tilesY": 2, "simulationSpace": "World"}]},
      {"name": "Line", "components": [
        {"type": "LineRenderer", "positions": [[0, 0], [1, 1, 0]], "widthMultiplier": 0.05, "sortingOrder": 1000}]}
    ]})");
    // Stops here with the messages printed, because the lines below use the objects found by name
    // without checking for null.
    ASSERT_TRUE(errors.empty()) << testing::PrintToString(errors);

    auto* camera = Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_FLOAT_EQ(camera->orthographicSize(), 6.0f);
    EXPECT_FLOAT_EQ(camera->depth(), -1.0f);

    auto* ghost = FindObjectByName("Ghost")->GetComponent<SpriteRenderer>();
    // The same sprite object as a lookup by name gives (renderers compare sprites).
    EXPECT_EQ(ghost->sprite(), RenderAssets::LoadSprite("Sprites/frog_green", "frog_green_2"));
    EXPECT_TRUE(ghost->flipX());
    EXPECT_EQ(ghost->sortingOrder(), 4);
    EXPECT_FLOAT_EQ(ghost->color().a, 0.5f);
    // One shared material asset for both renderers, also the one loaded by code.
    auto* costume = FindObjectByName("Costume")->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(ghost->sharedMaterial());
    EXPECT_EQ(ghost->sharedMaterial(), costume->sharedMaterial());
    // Compares pointers: the two renderers keep the material alive, so loading it by path gives
    // the same object and not a second copy. Reading it through sharedMaterial() makes no copy
    // either, as the next check shows.
    EXPECT_EQ(ghost->sharedMaterial(), RenderAssets::LoadMaterial("Materials/Ghost"));
    EXPECT_FALSE(ghost->hasOwnMaterial());
    EXPECT_EQ(ghost->TypeName(), "SpriteRenderer");

    auto* animator = FindObjectByName("Ghost")->GetComponent<Animator>();
    ASSERT_EQ(animator->states().size(), 2u);
    EXPECT_EQ(animator->FindState("Away")->endEvent, "Hide");
    EXPECT_EQ(animator->FindState("Away")->tracks[0].property, AnimatedProperty::ScaleY);
    // The animator enters its default state when a frame runs. That replaces the sprite
    // frog_green_2 from the scene with the first Idle frame, so the checks on the loaded sprite
    // have to come before this. The smoke's burst needs this frame too.
    Frames(1);
    EXPECT_EQ(animator->currentState(), "Idle");
    EXPECT_EQ(ghost->sprite()->name, "frog_green_0");

    auto* smoke = FindObjectByName("Smoke")->GetComponent<ParticleSystem>();
    EXPECT_EQ(smoke->tilesX(), 3);
    EXPECT_EQ(smoke->tilesY(), 2);
    EXPECT_FLOAT_EQ(smoke->startSpeed.max, 2.0f);
    EXPECT_EQ(smoke->simulationSpace, ParticleSpace::World);
    EXPECT_EQ(smoke->particleCount(), 8); // played on wake, burst on the first frame

    auto* line = FindObjectByName("Line")->GetComponent<LineRenderer>();
    // The first position is written with two numbers and the second with three; both forms are
    // accepted.
    EXPECT_EQ(line->positionCount(), 2);
    EXPECT_EQ(line->GetPosition(1), Vec3(1, 1, 0));
    EXPECT_EQ(line->sortingOrder(), 1000);
}

// Puts one fault in each of five components. The loader must carry on after a bad reference and
// report the faults in component order, with the path to the field, so that an author can mend
// them in one go.
TEST_F(RenderContentTest, BadSpriteAndMaterialReferencesAreReportedWhereTheyAre) {
    auto errors = Build(R"({"objects": [{"name": "A", "components": [
        {"type": "SpriteRenderer", "sprite": "Sprites/frog_green/frog_green_9"},
        {"type": "SpriteRenderer", "sprite": "Sprites/nobody/nobody_0"},
        {"type": "SpriteRenderer", "sprite": "frog_green_0"},
        {"type": "SpriteRenderer", "sprite": "Sprites/../x/y"},
        {"type": "SpriteRenderer", "material": "Materials/Nope"}]}]})");
    std::string all = testing::PrintToString(errors);
    // Must stop on a wrong count, since the lines below index the five errors directly.
    ASSERT_EQ(errors.size(), 5u) << all;
    // The sheet exists but lacks this sprite, so the message names both; in the next case the
    // sheet itself is missing.
    EXPECT_NE(errors[0].find("components[0].sprite: sprite sheet \"Sprites/frog_green\" has no sprite \"frog_green_9\""),
              std::string::npos) << all;
    EXPECT_NE(errors[1].find("components[1].sprite"), std::string::npos) << all;
    EXPECT_NE(errors[1].find("Sprites/nobody"), std::string::npos) << all;
    // A sprite reference is a sheet path followed by a sprite name; a bare name has no sheet part.
    // A path with ".." is refused in the same way.
    EXPECT_NE(errors[2].find("invalid sprite path \"frog_green_0\""), std::string::npos) << all;
    EXPECT_NE(errors[3].find("invalid sprite path"), std::string::npos) << all;
    EXPECT_NE(errors[4].find("components[4].material"), std::string::npos) << all;
}
