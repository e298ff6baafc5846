// Scene files: every kind of field, object and component references, assets,
// records, action bindings, and scenes registered with the engine.

#include "ContentFixture.hpp"
#include "ContentTestTypes.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"

using namespace engine;
using namespace contenttest;

namespace {

// Builds the Refs scene from its content file and compares the resulting objects with what that
// file holds, so scene and expectations must change together. Most tests start with BuildRefs(),
// which loads the file directly and leaves the player object and its TestPlayer in the two
// members. The registered scene test goes through the engine's own scene loading instead, which
// also covers Awake and reloading.
class SceneLoadTest : public ContentFixture {
protected:
    // Returns nothing because the ASSERT macros need a void function; the results go into player
    // and p.
    void BuildRefs() {
        auto errors = ContentLoader::BuildSceneFile(ContentDir(), "test/scenes/Refs.scene.json");
        ASSERT_TRUE(errors.empty()) << testing::PrintToString(Strings(errors));
        player = FindObjectByName("Player");
        ASSERT_TRUE(player);
        p = player->GetComponent<TestPlayer>();
        ASSERT_TRUE(p);
    }
    // Both point into the active scene and own nothing. They are valid only while the player
    // object lives.
    GameObject* player = nullptr;
    TestPlayer* p = nullptr;
};

TEST_F(SceneLoadTest, ObjectsKeepTheirTransformTagLayerAndActiveFlag) {
    BuildRefs();
    EXPECT_EQ(player->tag(), "Player");
    EXPECT_EQ(player->layer(), 3);
    EXPECT_EQ(player->transform().localPosition(), Vec3(0, 1, 0));
    EXPECT_FLOAT_EQ(player->transform().localRotation(), 15.0f);
    EXPECT_EQ(player->transform().localScale(), Vec3(2, 2, 1));
    // The object is switched off in the file, so the search is told to take in inactive ones.
    GameObject* chamber = FindObjectByName("DeathChamber", true);
    ASSERT_TRUE(chamber);
    EXPECT_FALSE(chamber->activeSelf());
    // Root objects in file order.
    const auto& roots = engine->ActiveScene().roots();
    ASSERT_EQ(roots.size(), 4u);
    EXPECT_EQ(roots[0]->name(), "Cameras");
    EXPECT_EQ(roots[3]->name(), "Level");
    // Level is a root object, so its world position is the one its placement gives.
    EXPECT_EQ(roots[3]->transform().position(), Vec3(10, 0, 0));
    // A component switched off in the file.
    auto* mover = player->GetComponent<TestMover>();
    ASSERT_TRUE(mover);
    EXPECT_FALSE(mover->enabled());
}

TEST_F(SceneLoadTest, ValueFieldsAreReadAndOthersKeepTheirDefaults) {
    BuildRefs();
    EXPECT_FLOAT_EQ(p->maxForce, 650.0f);
    EXPECT_EQ(p->maxJumps, 2);
    EXPECT_TRUE(p->hasPrediction);
    EXPECT_DOUBLE_EQ(p->weight, 1.25); // not in the file
    EXPECT_NEAR(p->lineColor.g, 1.0f, 1e-6f);
    EXPECT_NEAR(p->lineColor.r, 0.0f, 1e-6f);
    // An alpha byte of 128 (hex 80) becomes 128 / 255, about 0.502, which a float cannot hold
    // exactly, hence the tolerance.
    EXPECT_NEAR(p->lineColor.a, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(p->offset, Vec3(1, 2, 0));
    EXPECT_EQ(p->aim, Vec2(0.5f, -1.0f));
    EXPECT_FLOAT_EQ(p->jumpCurve.Evaluate(0.0f), 0.2f);
    EXPECT_FLOAT_EQ(p->jumpCurve.Evaluate(1.0f), 1.0f);
    EXPECT_EQ(p->lineColorGradient.Mode(), GradientMode::Fixed);
    EXPECT_EQ(p->lineColorGradient.Evaluate(0.2f), Color(0, 0, 1, 1));
    EXPECT_EQ(p->mode, TestMode::Leap);
    // An enum field can also be given as an integer: counted from Walk at 0, Swim is 2.
    EXPECT_EQ(p->numberedMode, TestMode::Swim);
    EXPECT_EQ(p->flags, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(p->counts, (std::vector<int>{3, 1}));
    EXPECT_EQ(p->IgnoreTag(), "NoTouch"); // a private field
}

TEST_F(SceneLoadTest, ReferencesResolveToObjectsAndComponentsByPath) {
    BuildRefs();
    GameObject* staticCamera = FindObjectByName("StaticCamera");
    ASSERT_TRUE(staticCamera);
    ASSERT_TRUE(p->staticGameCamera);
    // The reference gives the very component on the scene's object, not a copy. Its size of 7
    // differs from the default of 5, so the camera's own field was read too.
    EXPECT_EQ(p->staticGameCamera.Get(), staticCamera->GetComponent<TestCamera>());
    EXPECT_FLOAT_EQ(p->staticGameCamera->size, 7.0f);
    EXPECT_EQ(p->deathChamber.Get(), FindObjectByName("DeathChamber", true));
    // Into a placed template, from a record field and from records in a list.
    GameObject* level = FindObjectByName("Level");
    // This object exists only once Level's template has been placed, so references have to be
    // resolved after the objects are built.
    EXPECT_EQ(p->rule.where.Get(), level->FindChild("Second/ENDPOINT"));
    EXPECT_FLOAT_EQ(p->rule.weight, 3.0f);
    ASSERT_EQ(p->rules.size(), 2u);
    EXPECT_FLOAT_EQ(p->rules[0].weight, 0.5f);
    // An unset reference inside a record is null and no fault.
    EXPECT_FALSE(p->rules[0].where);
    EXPECT_FLOAT_EQ(p->rules[1].weight, 1.0f);
    EXPECT_EQ(p->rules[1].where.Get(), FindObjectByName("Cameras"));
}

TEST_F(SceneLoadTest, AssetReferencesAndRecordsLoad) {
    BuildRefs();
    ASSERT_TRUE(p->playerGetSkin);
    EXPECT_EQ(p->playerGetSkin->Id, 1);
    ASSERT_TRUE(p->playerGetSkin->idle);
    // The loader cuts newlines at the end of the file, so the text compares without one.
    EXPECT_EQ(p->playerGetSkin->idle->text, "green frog");
    EXPECT_FALSE(p->playerGetSkin->jump);
    ASSERT_EQ(p->rdskin.size(), 2u);
    EXPECT_EQ(p->rdskin[0], p->playerGetSkin); // one record per path
    EXPECT_EQ(p->rdskin[1]->Id, 2);
    // Compares pointers: both fields share one loaded texture.
    EXPECT_EQ(p->rdskin[1]->idle, p->rdskin[1]->jump);
    ASSERT_TRUE(p->cancelJumpSprite);
    EXPECT_EQ(p->cancelJumpSprite->text, "cancel");
    ASSERT_TRUE(p->ghost);
    EXPECT_EQ(p->ghost->name(), "Segment");
}

TEST_F(SceneLoadTest, ActionBindingsCallTheNamedMethods) {
    BuildRefs();
    ASSERT_EQ(p->onClick.size(), 2u);
    EXPECT_TRUE(p->onClick[0].Invoke());
    EXPECT_TRUE(p->onClick[1].Invoke());
    EXPECT_TRUE(p->onClick[1].Invoke());
    EXPECT_EQ(p->restarts, 1);
    // The second binding ran twice and Add sums its arguments: 0 + 4 + 4 = 8. The first ran once,
    // so restarts is 1.
    EXPECT_EQ(p->lastAdded, 8);
    // An animation event by name reaches every component that has the action.
    EXPECT_EQ(ComponentRegistry::Instance().SendAction(*player, "Say", std::string("hi")), 1);
    EXPECT_EQ(p->lastSaid, "hi");
    EXPECT_EQ(ComponentRegistry::Instance().SendAction(*player, "NoSuchAction"), 0);
    // A binding whose target is gone calls nothing, nor does an unbound one.
    ActionBinding kept = p->onClick[0];
    engine::Destroy(player);
    // Gives the destruction a frame to take effect before the binding is tried.
    Frames(1);
    EXPECT_FALSE(kept.Invoke());
    EXPECT_FALSE(ActionBinding{}.Invoke());
}

TEST_F(SceneLoadTest, RegisteredSceneLoadsWithFieldsSetBeforeAwake) {
    auto names = RegisterContentScenes(ContentDir() / "test");
    // The scene's name is its file name without folder and ".scene.json".
    EXPECT_EQ(names, std::vector<std::string>{"Refs"}); // *.bad.json is not a scene
    ASSERT_TRUE(engine->HasScene("Refs"));
    engine->LoadScene("Refs");
    GameObject* level = FindObjectByName("Level");
    ASSERT_TRUE(level);
    auto* mover = level->FindChild("Second/Platform")->GetComponent<TestMover>();
    ASSERT_TRUE(mover);
    // Overridden from the scene's template placement, and set before Awake.
    EXPECT_TRUE(mover->targetSetAtAwake);
    EXPECT_FLOAT_EQ(mover->speed, 9.0f);
    // A reload builds everything again.
    engine->ReloadScene();
    Frames(1);
    // Exactly one player: the old scene's is gone and the reload built its own once.
    EXPECT_EQ(FindObjectsOfType<TestPlayer>().size(), 1u);
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

TEST_F(SceneLoadTest, ComponentsAnswerTheirRegisteredTypeName) {
    BuildRefs();
    EXPECT_EQ(p->TypeName(), "TestPlayer");
    // Here the component was made from a content file rather than by AddComponent, and it must
    // still answer with its derived name.
    auto* fast = FindObjectOfType<TestFastMover>();
    ASSERT_TRUE(fast);
    EXPECT_EQ(fast->TypeName(), "TestFastMover");
}

} // namespace
