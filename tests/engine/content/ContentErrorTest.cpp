// Faults in content files are reported with the file and the JSON path, all
// of them at once, and a real load keeps what is sound.

#include "ContentFixture.hpp"
#include "ContentTestTypes.hpp"
#include "support/TempFolder.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"

#include <fstream>

using namespace engine;
using namespace contenttest;

namespace {

// Runs the content loader over faulty files and compares its complete error lists as text. One
// expected list for the broken scene serves a check with an engine, a check without one and a real
// load, so all three must report the same faults. The later tests cover faults of whole files, a
// faulty asset record, and wrongly shaped values written to a scratch scene one at a time.
// Strings() sorts the reported errors, so each list compared with it must be in sorted order too.
class ContentErrorTest : public ContentFixture {};

// Reported paths start with the name of the content folder itself, then the file relative to it,
// then ": " and the JSON path.
const char* const kBroken = "content/test/scenes/Broken.scene.bad.json: ";

std::vector<std::string> BrokenErrors() {
    // Written in the order of the objects in the file. Indexes count entries from 0 as they stand
    // in the file, not what gets built: the component after the unknown components[1] is still
    // components[2].
    std::vector<std::string> expected = {
        "objects[1].components[0].staticGameCamera: no object \"Cameras/Nope\"",
        "objects[1].components[0].maxForse: unknown field \"maxForse\" of TestPlayer",
        "objects[1].components[0].maxJumps: expected an integer, got number 2.5",
        "objects[1].components[0].deathChamber: no object \"Cameras/StaticCamera/Deeper\"",
        "objects[1].components[0].playerGetSkin: no TestSkin asset \"test/Skins/none\"",
        "objects[1].components[0].cancelJumpSprite: invalid asset path \"../secrets\"",
        "objects[1].components[0].mode: no value \"Fly\" (one of: Walk, Leap, Swim)",
        "objects[1].components[0].ghost: no Template asset \"test/templates/Nope\"",
        "objects[1].components[1]: unknown component type \"NoSuchThing\"",
        "objects[1].components[2].target: object path \"Twin\" is ambiguous: 2 objects are named \"Twin\"",
        "objects[2].components[0].mover: object \"Cameras/StaticCamera\" has no TestMover",
        "objects[3].template: no Template asset \"test/templates/Nope\"",
        "objects[6].overrides[0].path: no object \"Nowhere\" in the template",
        "objects[6].overrides[1].sped: unknown field \"sped\" of TestMover",
        "objects[7].nmae: unknown key \"nmae\" of an object",
    };
    // The prefix goes on before sorting, so these are the full strings that Strings() sorts on the
    // other side. As it is the same for each entry, the JSON path and message decide the order.
    for (auto& e : expected) e = kBroken + e;
    std::sort(expected.begin(), expected.end());
    return expected;
}

TEST_F(ContentErrorTest, ValidateReportsEveryFaultByFileAndPath) {
    auto errors = ContentLoader::Validate(ContentDir(), "test/scenes/Broken.scene.bad.json");
    EXPECT_EQ(Strings(errors), BrokenErrors());
    // A check leaves nothing behind, wakes nothing and logs nothing.
    EXPECT_TRUE(engine->ActiveScene().roots().empty());
    EXPECT_TRUE(FindObjectsOfType<TestPlayer>(true).empty());
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

TEST_F(ContentErrorTest, ValidateRunsWithoutARunningEngine) {
    // Ends the fixture's engine before the check. That TryInstance() is still null afterwards
    // shows that Validate did not start one of its own.
    engine.reset();
    auto errors = ContentLoader::Validate(ContentDir(), "test/scenes/Broken.scene.bad.json");
    EXPECT_EQ(Strings(errors), BrokenErrors());
    EXPECT_EQ(Engine::TryInstance(), nullptr);
}

TEST_F(ContentErrorTest, RealLoadLogsEachFaultAndKeepsTheSoundParts) {
    auto errors = ContentLoader::BuildSceneFile(ContentDir(), "test/scenes/Broken.scene.bad.json");
    EXPECT_EQ(Strings(errors), BrokenErrors());
    // A real load both returns the faults and logs them as errors, whereas Validate only returns
    // them.
    for (const auto& e : BrokenErrors()) EXPECT_TRUE(log.Contains(LogLevel::Error, e)) << e;

    GameObject* player = FindObjectByName("Player");
    ASSERT_TRUE(player);
    auto* p = player->GetComponent<TestPlayer>();
    ASSERT_TRUE(p);
    EXPECT_EQ(p->maxJumps, 1);       // the bad value is dropped, the default stays
    // A reference to an object that does not exist stays null; it does not stop the rest of the
    // component from loading.
    EXPECT_FALSE(p->staticGameCamera);
    EXPECT_EQ(p->mode, TestMode::Walk);
    // The unknown component is left out, the one after it is kept.
    EXPECT_EQ(player->components().size(), 2u);
    // This component also had a fault, the ambiguous "Twin" target, but a bad reference does not
    // cost it its place on the object.
    EXPECT_TRUE(player->GetComponent<TestMover>());
    // The good template placement is built and its own references resolved.
    GameObject* segment = FindObjectByName("Segment");
    ASSERT_TRUE(segment);
    // The reference inside the template must point at the ENDPOINT child of this placed copy,
    // hence the comparison with the segment's own child.
    EXPECT_EQ(segment->GetComponent<TestSegment>()->endPoint.Get(), segment->FindChild("ENDPOINT"));
    // The partly loaded scene must also get through a frame.
    Frames(1);
}

TEST_F(ContentErrorTest, TableOfFileFaults) {
    struct Case {
        const char* file;
        std::vector<std::string> errors;
    };
    // These lists are not sorted at run time, so they must be written in the order std::sort
    // gives. Upper case sorts before lower case, which puts "Id" ahead of "idel". A record's
    // fields sit at the top of its file, so their paths have no prefix.
    const Case cases[] = {
        {"test/bad/Loop.template.json",
         {"content/test/bad/Loop.template.json: children[0].children[0].template: template \"test/bad/Loop\" "
          "places itself"}},
        {"test/bad/Faulty.asset.json",
         {"content/test/bad/Faulty.asset.json: Id: expected an integer, got string",
          "content/test/bad/Faulty.asset.json: idel: unknown field \"idel\" of TestSkin"}},
        {"test/scenes/Missing.scene.json", {"content/test/scenes/Missing.scene.json: cannot read the file"}},
        {"test/bad/Readme.txt",
         {"content/test/bad/Readme.txt: not a content file (.scene.json, .template.json or .asset.json)"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Strings(ContentLoader::Validate(ContentDir(), c.file)), c.errors) << c.file;
    }
    // Kept out of the table because only part of the message is fixed: the wording after
    // "malformed JSON" is left open.
    auto malformed = ContentLoader::Validate(ContentDir(), "test/bad/Malformed.scene.bad.json");
    // The count is asserted first because the lines below index into the list.
    ASSERT_EQ(malformed.size(), 1u);
    EXPECT_EQ(malformed[0].file, "content/test/bad/Malformed.scene.bad.json");
    EXPECT_NE(malformed[0].message.find("malformed JSON"), std::string::npos) << malformed[0].message;
}

TEST_F(ContentErrorTest, FaultyRecordLoadsWithDefaultsAndLogsItsFaults) {
    auto skin = Assets::Load<TestSkin>("test/bad/Faulty");
    ASSERT_TRUE(skin);
    // The file gives Id as a string, so the value is dropped and the member keeps its default of
    // 0. The record is still returned, not null.
    EXPECT_EQ(skin->Id, 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/test/bad/Faulty.asset.json: idel: unknown field \"idel\""));
}

TEST_F(ContentErrorTest, WrongValueShapesAreNamed) {
    struct Case {
        const char* json;
        const char* error;
    };
    // Each a component of a one-object scene written to a scratch file; the
    // error follows the component's path.
    const Case cases[] = {
        {R"({"type": "TestPlayer", "offset": [1]})", ".offset: expected [x, y] or [x, y, z], got an array of 1"},
        {R"({"type": "TestPlayer", "offset": [1, "a"]})", ".offset[1]: expected a number, got string"},
        {R"({"type": "TestPlayer", "lineColor": "#12345"})",
         ".lineColor: expected a colour \"#rrggbb\" or \"#rrggbbaa\", got string \"#12345\""},
        {R"({"type": "TestPlayer", "jumpCurve": {"keys": [{"tme": 0}]}})",
         ".jumpCurve.keys[0].tme: unknown field \"tme\" of Keyframe"},
        {R"({"type": "TestPlayer", "flags": true})", ".flags: expected a list, got boolean"},
        {R"({"type": "TestPlayer", "staticGameCamera": 3})",
         ".staticGameCamera: expected an object path, got number 3"},
        {R"({"type": "TestPlayer", "rule": {"weigth": 1}})", ".rule.weigth: unknown field \"weigth\" of TestRule"},
        {R"({"type": "TestPlayer", "numberedMode": 1.5})", ".numberedMode: expected an integer, got number 1.5"},
        {R"({"type": "TestPlayer", "onClick": [{"object": "A", "component": "TestPlayer", "action": "Jump"}]})",
         ".onClick[0].action: no action \"Jump\" of TestPlayer"},
        {R"({"type": "TestPlayer", "onClick": [{"object": "A", "component": "TestPlayer", "action": "Add"}]})",
         ".onClick[0].argument: the action \"Add\" takes an integer argument"},
        {R"({"type": "TestPlayer", "onClick": [{"object": "Nope", "component": "TestPlayer", "action": "Restart"}]})",
         ".onClick[0].object: no object \"Nope\""},
        {R"({"type": "TestPlayer", "cancelJumpSprite": "test/Skins/green"})",
         ".cancelJumpSprite: no TestTexture asset \"test/Skins/green\""},
        {R"({"type": "TestPlayer", "rdskin": ["test/Skins/basic_trail"]})",
         ".rdskin[0]: no TestSkin asset \"test/Skins/basic_trail\""},
        {R"({"kind": "TestPlayer"})", ": a component needs \"type\": the name of its type"},
    };
    // Must outlive the loop, since each case writes its scene into this folder again under the
    // same name.
    const TempFolder folder("content-shapes");
    const std::filesystem::path& dir = folder.path();
    for (const auto& c : cases) {
        {
            // The inner block closes the stream before Validate opens the file; without it the
            // text could still sit in the stream's buffer.
            std::ofstream out(dir / "Shape.scene.json");
            // Wraps the case as the only component of an object named "A". That is why each path
            // starts with objects[0].components[0], and why bindings to "A" find their object
            // while "Nope" fails.
            out << R"({"objects": [{"name": "A", "components": [)" << c.json << "]}]}";
        }
        auto errors = ContentLoader::Validate(dir, "Shape.scene.json");
        // Exactly one error per case: a single bad value must not set off further reports.
        ASSERT_EQ(errors.size(), 1u) << c.json << "\n" << testing::PrintToString(Strings(errors));
        // The scratch folder stands as the content root here, so its own name takes the place of
        // "content". An error text starting with "." names a field; one starting with ":" is about
        // the component as a whole.
        std::string expected =
            dir.filename().string() + "/Shape.scene.json: objects[0].components[0]" + c.error;
        EXPECT_EQ(errors[0].ToString(), expected) << c.json;
    }
}

} // namespace
