// Templates from files: references resolved within the template, defaults
// kept, templates placed in templates with overrides, copies named "(Clone)".

#include "ContentFixture.hpp"
#include "ContentTestTypes.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Template.hpp"

using namespace engine;
using namespace contenttest;

namespace {

class TemplateLoadTest : public ContentFixture {};

TEST_F(TemplateLoadTest, TemplateWithReferencesLoadsAndEachCopyPointsAtItsOwnObjects) {
    TemplateRef segment = Assets::Load<Template>("test/templates/Segment");
    ASSERT_TRUE(segment);
    EXPECT_EQ(segment->name(), "Segment");

    GameObject* a = Instantiate(*segment, Vec3(10, 0, 0));
    GameObject* b = Instantiate(*segment, Vec3(20, 0, 0));
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->name(), "Segment(Clone)");
    EXPECT_EQ(a->transform().position(), Vec3(10, 0, 0));

    for (GameObject* copy : {a, b}) {
        auto* seg = copy->GetComponent<TestSegment>();
        ASSERT_TRUE(seg);
        EXPECT_EQ(seg->endPoint.Get(), copy->FindChild("ENDPOINT"));
        EXPECT_EQ(seg->self.Get(), copy);
        ASSERT_TRUE(seg->mover);
        EXPECT_EQ(seg->mover->gameObject(), copy->FindChild("Platform"));
        EXPECT_EQ(seg->mover->target.Get(), copy->FindChild("ENDPOINT"));
        // Not given in the file: the value of a new component.
        EXPECT_FLOAT_EQ(seg->mover->speed, 1.5f);
        EXPECT_TRUE(seg->collection.empty());
        ASSERT_EQ(seg->mover->path.size(), 2u);
        EXPECT_EQ(seg->mover->path[1], Vec2(2, 1));
        // References were set before the component woke.
        EXPECT_TRUE(seg->mover->targetSetAtAwake);
    }
    EXPECT_EQ(a->FindChild("ENDPOINT")->transform().position(), Vec3(15, 1, 0));
    // The template is cached by path.
    EXPECT_EQ(Assets::Load<Template>("test/templates/Segment"), segment);
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

TEST_F(TemplateLoadTest, TemplatePlacedInATemplateWithOverridesAndAListOfTemplates) {
    TemplateRef chain = Assets::Load<Template>("test/templates/Chain");
    ASSERT_TRUE(chain);
    GameObject* root = Instantiate(*chain, Vec3(0, 0, 0));
    ASSERT_TRUE(root);
    EXPECT_EQ(root->name(), "Chain(Clone)");

    GameObject* first = root->FindChild("First");
    GameObject* second = root->FindChild("Second");
    ASSERT_TRUE(first && second);
    // A placed template keeps its own name or the one given, without "(Clone)".
    EXPECT_EQ(second->transform().localPosition(), Vec3(5, 1, 0));

    // The outer file's references reach into the placed copies.
    auto* outer = root->GetComponent<TestSegment>();
    ASSERT_TRUE(outer);
    EXPECT_EQ(outer->endPoint.Get(), second->FindChild("ENDPOINT"));
    EXPECT_EQ(outer->mover->gameObject(), second->FindChild("Platform"));

    // The inner copies resolved their own references within themselves.
    EXPECT_EQ(first->GetComponent<TestSegment>()->endPoint.Get(), first->FindChild("ENDPOINT"));
    EXPECT_EQ(second->GetComponent<TestSegment>()->endPoint.Get(), second->FindChild("ENDPOINT"));

    // Overrides: a field, a reference (a path of the outer file) and an active flag.
    auto* overridden = second->FindChild("Platform")->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(overridden->speed, 9.0f);
    EXPECT_EQ(overridden->target.Get(), first->FindChild("ENDPOINT"));
    EXPECT_FALSE(second->FindChild("ENDPOINT")->activeSelf());
    auto* untouched = first->FindChild("Platform")->GetComponent<TestMover>();
    EXPECT_FLOAT_EQ(untouched->speed, 1.5f);
    EXPECT_EQ(untouched->target.Get(), first->FindChild("ENDPOINT"));
    EXPECT_TRUE(first->FindChild("ENDPOINT")->activeSelf());

    // A list of templates, one of them the template itself.
    ASSERT_EQ(outer->collection.size(), 2u);
    EXPECT_EQ(outer->collection[0], Assets::Load<Template>("test/templates/Segment"));
    EXPECT_EQ(outer->collection[1], chain);

    // A registered base's fields are set through the derived type.
    auto* fast = root->FindChild("Fast")->GetComponent<TestFastMover>();
    ASSERT_TRUE(fast);
    EXPECT_FLOAT_EQ(fast->speed, 3.0f);
    EXPECT_FLOAT_EQ(fast->boost, 4.0f);
    EXPECT_EQ(fast->target.Get(), root);
    EXPECT_TRUE(log.Entries().empty()) << testing::PrintToString(log.Messages());
}

TEST_F(TemplateLoadTest, CopyWithoutPositionUsesTheTemplatesOwnAndWakesOnce) {
    TemplateRef segment = Assets::Load<Template>("test/templates/Segment");
    GameObject* parent = GameObject::Create("Parent");
    parent->transform().SetPosition({1, 1, 0});
    GameObject* copy = Instantiate(*segment, parent);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->parent(), parent);
    EXPECT_EQ(copy->transform().position(), Vec3(1, 1, 0));
    Frames(1);
    EXPECT_TRUE(copy->FindChild("Platform")->GetComponent<TestMover>()->targetSetAtAwake);
}

TEST_F(TemplateLoadTest, TemplateThatPlacesItselfIsReportedAndStops) {
    TemplateRef loop = Assets::Load<Template>("test/bad/Loop");
    ASSERT_TRUE(loop);
    GameObject* root = Instantiate(*loop);
    ASSERT_TRUE(root);
    EXPECT_EQ(root->FindChild("Inner")->childCount(), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "content/test/bad/Loop.template.json: children[0].children[0].template: "
                                              "template \"test/bad/Loop\" places itself"))
        << testing::PrintToString(log.Messages());
}

} // namespace
