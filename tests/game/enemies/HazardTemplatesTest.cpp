// The hazard segment templates: they load without a fault, end in an
// "ENDPOINT", kill only through solid colliders tagged "Death", use every
// prop behaviour between them, and run a while in a scene without errors.

#include "HazardFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/scene/SplinePath.hpp"
#include "game/enemies/ChomperScript.hpp"
#include "game/enemies/DispenserBehavior.hpp"
#include "game/enemies/EnemySplineFollower.hpp"
#include "game/enemies/FishBehavior.hpp"
#include "game/enemies/FishTrigger.hpp"
#include "game/enemies/FollowSpline.hpp"
#include "game/enemies/MovingPlatformBehavior.hpp"
#include "game/enemies/RepeatBackground.hpp"
#include "game/enemies/SmoothUpDown.hpp"
#include "game/enemies/SpiderScript.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

using engine::GameObject;

namespace {

// The tests read the templates in the source tree itself, so an edit to a template can fail them
// without any change in code.
const std::filesystem::path kContent = std::filesystem::path(DAYLILY_SOURCE_DIR) / "content";
const std::filesystem::path kAssets = std::filesystem::path(DAYLILY_SOURCE_DIR) / "assets";
constexpr const char* kFolder = "templates/hazards/";

class HazardTemplatesTest : public HazardFixture {
protected:
    HazardTemplatesTest() { engine::Assets::SetRoots(kAssets, kContent); }
    // Runs before the base fixtures are torn down, and keeps assets loaded by one test from
    // staying cached for the next.
    ~HazardTemplatesTest() override { engine::Assets::ClearCache(); }

    /// Asset paths of the hazard templates ("templates/hazards/Early_Chomper").
    static std::vector<std::string> Templates() {
        std::vector<std::string> out;
        for (const std::string& file : engine::ContentLoader::ListContentFiles(kContent)) {
            // Searching backwards from position 0 can only match at the very start, so this is a
            // prefix test.
            if (file.rfind(kFolder, 0) != 0) continue;
            const std::string ext = ".template.json";
            // The size check comes first because the unsigned subtraction would wrap for a name
            // shorter than the 14-character suffix.
            // "templates/hazards/Early_Chomper.template.json" comes out as
            // "templates/hazards/Early_Chomper", the form Assets::Load takes here.
            if (file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0)
                out.push_back(file.substr(0, file.size() - ext.size()));
        }
        return out;
    }
    // Anything without "/Backdrop" in its path counts as a segment and must therefore have an
    // "ENDPOINT".
    static bool IsSegment(const std::string& path) { return path.find("/Backdrop") == std::string::npos; }

    // Visits the parent before its children. The callback runs while children() is being iterated,
    // so it must not add or remove children.
    static void Walk(GameObject& o, const std::function<void(GameObject&)>& f) {
        f(o);
        for (auto& c : o.children()) Walk(*c, f);
    }
};

TEST_F(HazardTemplatesTest, EveryTemplateLoadsWithoutAFault) {
    std::vector<std::string> templates = Templates();
    // Without a minimum, an empty listing would let the loop below pass without checking anything.
    ASSERT_GE(templates.size(), 8u);
    for (const std::string& path : templates) {
        for (const auto& e : engine::ContentLoader::Validate(kContent, path + ".template.json"))
            ADD_FAILURE() << e.ToString();
    }
}

TEST_F(HazardTemplatesTest, SegmentsEndInAnEndpointAndKillOnlyThroughSolidDeathColliders) {
    // Gathered over all templates, backdrops included, so a behaviour needs to appear in just one
    // of them.
    std::set<std::string> used;
    for (const std::string& path : Templates()) {
        SCOPED_TRACE(path);
        engine::TemplateRef t = engine::Assets::Load<engine::Template>(path);
        ASSERT_TRUE(t);
        GameObject* copy = engine::Instantiate(*t, engine::Vec3(50, 0, 0));
        ASSERT_TRUE(copy);
        if (IsSegment(path)) {
            GameObject* end = copy->FindChild("ENDPOINT");
            ASSERT_TRUE(end);
            // As a direct child, the end marker has a local x measured from the segment's own
            // origin, so the copy's placement at x = 50 doesn't affect the check below.
            EXPECT_EQ(end->parent(), copy);
            EXPECT_GT(end->transform().localPosition().x, 6.0f);
        }
        Walk(*copy, [&](GameObject& o) {
            // Tagged objects without a collider are passed over. Where there are several
            // colliders, one solid one is enough, and triggers may sit beside it.
            if (o.CompareTag("Death") && !o.GetComponents<engine::Collider>().empty()) {
                // The frog dies on contacts: a "Death" object with triggers only would never kill.
                bool solid = false;
                for (auto* c : o.GetComponents<engine::Collider>()) solid = solid || !c->isTrigger;
                EXPECT_TRUE(solid) << o.name() << " kills with triggers only";
            }
            for (auto& c : o.components()) used.insert(c->TypeName());
        });
        engine::Destroy(copy);
        Frames(1);
    }
    for (const char* type : {"ChomperScript", "DispenserBehavior", "EnemySplineFollower", "FollowSpline", "FishTrigger",
                             "FishBehavior", "SpiderScript", "MovingPlatformBehavior", "RepeatBackground",
                             "SmoothUpDown", "SplinePath"})
        EXPECT_TRUE(used.count(type)) << type << " is in no hazard template";
}

TEST_F(HazardTemplatesTest, EverySegmentRunsAWhileWithoutErrors) {
    float x = 0.0f;
    // A Ref turns false once its object is destroyed, which lets the last loop check that each
    // segment outlived the run.
    std::vector<engine::Ref<GameObject>> copies;
    for (const std::string& path : Templates()) {
        if (!IsSegment(path)) continue;
        engine::TemplateRef t = engine::Assets::Load<engine::Template>(path);
        ASSERT_TRUE(t);
        GameObject* copy = engine::Instantiate(*t, engine::Vec3(x, 0, 0));
        copies.emplace_back(copy);
        // The world position is used because it already includes this segment's own start: with
        // end markers at local x = 8, segments would start at 0, 8 and 16, joined end to end as in
        // a level.
        x = copy->FindChild("ENDPOINT")->transform().position().x;
    }
    Frames(600); // ten seconds: patrols turn, spiders cycle, lifts wrap, pads bob
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << testing::PrintToString(log.Messages());
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, "")) << testing::PrintToString(log.Messages());
    for (auto& c : copies) EXPECT_TRUE(c);
}

} // namespace
