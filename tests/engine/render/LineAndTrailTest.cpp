/*
 * Checks the line draws made by LineRenderer and TrailRenderer. Line tests set points directly and
 * look at shading, local space and bad indexes; trail tests move an object and run frames, since a
 * trail records its points as frames pass. Collect turns a renderer's output into the single
 * LineDraw whose points, colours and widths are compared.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"

using namespace engine;

using LineAndTrailTest = EngineFixture;

namespace {
// Uses EXPECT because ASSERT needs a function returning void; an empty result gives a default
// LineDraw, so out[0] is not read when there is nothing there.
LineDraw Collect(Renderer& r) {
    std::vector<DrawCommandData> out;
    r.CollectDraws(out);
    EXPECT_EQ(out.size(), 1u);
    return out.empty() ? LineDraw{} : std::get<LineDraw>(out[0]);
}
} // namespace

TEST_F(LineAndTrailTest, LineShadesColourAndWidthByLengthNotByIndex) {
    auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
    // The segments are 1 and 3 long, so the middle point is 1/4 of the way along, where its index
    // would say 1/2.
    line->SetPositions({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}});
    line->SetColors(Color(1, 0, 0, 1), Color(0, 0, 1, 0));
    line->SetStartWidth(2.0f);
    line->SetEndWidth(0.0f);
    line->SetWidthMultiplier(0.05f);
    LineDraw d = Collect(*line);
    ASSERT_EQ(d.points.size(), 3u);
    EXPECT_FLOAT_EQ(d.colors[1].r, 0.75f); // a quarter of the way along
    EXPECT_FLOAT_EQ(d.colors[1].b, 0.25f);
    EXPECT_FLOAT_EQ(d.colors[1].a, 0.75f);
    EXPECT_FLOAT_EQ(d.widths[0], 0.1f);
    // Width is blended first, then multiplied: 2 to 0 at a quarter is 1.5, times 0.05 is 0.075.
    EXPECT_FLOAT_EQ(d.widths[1], 0.075f);
    EXPECT_FLOAT_EQ(d.widths[2], 0.0f);
    EXPECT_EQ(line->startColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(line->endColor(), Color(0, 0, 1, 0));
}

TEST_F(LineAndTrailTest, LocalSpaceLinesFollowTheirObject) {
    GameObject* o = GameObject::Create("line");
    o->transform().SetPosition({10, 5, 0});
    o->transform().SetRotation(90.0f);
    auto* line = o->AddComponent<LineRenderer>();
    line->SetPositionCount(2);
    line->SetPosition(1, {1, 0, 0});
    line->SetPosition(2, {9, 9, 9}); // outside: ignored with a warning
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "position index 2"));
    EXPECT_EQ(line->WorldPoints()[1], Vec2(1, 0)); // world space by default
    line->SetUseWorldSpace(false);
    std::vector<Vec2> pts = line->WorldPoints();
    EXPECT_NEAR(pts[0].x, 10.0f, 1e-5f);
    EXPECT_NEAR(pts[1].x, 10.0f, 1e-5f);
    // Turning (1, 0) by 90 degrees gives (0, 1); adding the object's position (10, 5) gives (10,
    // 6).
    EXPECT_NEAR(pts[1].y, 6.0f, 1e-5f);
    // Fewer than two points draw nothing.
    line->SetPositionCount(1);
    std::vector<DrawCommandData> out;
    line->CollectDraws(out);
    EXPECT_TRUE(out.empty());
}

TEST_F(LineAndTrailTest, TrailKeepsSpacedPointsForItsTimeAndStartsAtTheObject) {
    GameObject* o = GameObject::Create("frog");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetTime(0.5f);
    trail->SetMinVertexDistance(0.1f);
    trail->SetColors(Color(1, 1, 1, 1), Color(1, 1, 1, 0));
    for (int i = 0; i < 10; ++i) {
        o->transform().SetPosition({static_cast<float>(i) * 0.06f, 0, 0});
        Frames(1);
    }
    // Moves of 0.06 add every other position: x = 0, 0.12, 0.24, 0.36, 0.48.
    ASSERT_EQ(trail->positionCount(), 5);
    // Recorded points run from oldest to newest. The last move, to 0.54, is 0.06 from this point
    // and so too short to be recorded.
    EXPECT_NEAR(trail->GetPosition(4).x, 0.48f, 1e-5f);

    LineDraw d = Collect(*trail);
    EXPECT_NEAR(d.points.front().x, 0.54f, 1e-5f); // the head is the object itself
    // The draw runs the other way, from the object back to the oldest point, so the start colour
    // is at the head.
    EXPECT_FLOAT_EQ(d.colors.front().a, 1.0f);
    EXPECT_FLOAT_EQ(d.colors.back().a, 0.0f);

    // Standing still: the old points expire after `time`; the one where it stands is left.
    Frames(40);
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_NEAR(trail->GetPosition(0).x, 0.54f, 1e-5f);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
}

TEST_F(LineAndTrailTest, TrailStopsRecordingWhenNotEmitting) {
    GameObject* o = GameObject::Create("frog");
    auto* trail = o->AddComponent<TrailRenderer>();
    trail->SetEmitting(false);
    for (int i = 0; i < 5; ++i) {
        o->transform().SetPosition({static_cast<float>(i), 0, 0});
        Frames(1);
    }
    EXPECT_EQ(trail->positionCount(), 0);
    trail->SetEmitting(true);
    // The object does not move in this frame; its current position is recorded as the first point.
    Frames(1);
    EXPECT_EQ(trail->positionCount(), 1);
}
