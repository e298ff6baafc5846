/*
 * Builds canvases and elements through the fixture, runs ui->LayoutNow() and compares the
 * resulting rectangles, positions and text sizes with numbers worked out by hand. Values set on a
 * canvas or RectTransform reach world positions in that layout pass, so each test lays out before
 * it reads them. The later tests go the other way, from a moved transform back to the anchored
 * position and from screen points back to local ones. Text sizes are read directly, without a
 * layout pass.
 */
#include "UIFixture.hpp"

#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/Text.hpp"

using namespace engine;

namespace {

class LayoutTest : public UIFixture {};

TEST_F(LayoutTest, OverlayCanvasCoversTheScreen) {
    Canvas* canvas = NewCanvas();
    ui->LayoutNow();
    RectTransform* rt = canvas->rectTransform();
    // The rect is measured from the pivot: half of 1080 x 1920 lies on each side, so x starts at
    // -540 and y at -960, while the position is the pivot in screen pixels.
    EXPECT_EQ(rt->rect(), (Rect{-540, -960, 1080, 1920}));
    EXPECT_EQ(canvas->transform().position(), (Vec3{540, 960, 0}));
    canvas->scaleFactor = 2;
    ui->LayoutNow();
    // The canvas shrinks in its own units as the scale grows: 1080 / 2 = 540 units, drawn at scale
    // 2, still cover 1080 pixels.
    EXPECT_EQ(rt->rect().size(), (Vec2{540, 960}));
    EXPECT_EQ(canvas->transform().localScale(), (Vec3{2, 2, 1}));
}

struct AnchorCase {
    const char* what;
    Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
    Rect screen; // expected corners in a 1000 x 500 parent at the screen's origin
};

// Takes WithParamInterface rather than TestWithParam, which would bring in a second
// ::testing::Test base beside the fixture's.
class AnchorTest : public UIFixture, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, ElementLandsWhereItsAnchorsSay) {
    const AnchorCase& c = GetParam();
    GameObject* root = NewCanvas()->gameObject();
    auto* parent = NewElement("Parent", root, {0, 0}, {1000, 500});
    auto* go = GameObject::Create("E", parent->gameObject());
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchorMin(c.anchorMin);
    rt->SetAnchorMax(c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetSizeDelta(c.sizeDelta);
    rt->SetAnchoredPosition(c.anchored);
    ui->LayoutNow();
    auto corners = rt->GetWorldCorners();
    // Corners 0 and 2 are diagonal opposites, the lowest and the highest, so they are enough to
    // give the whole rectangle.
    Rect got = Rect::MinMax(corners[0].XY(), corners[2].XY());
    EXPECT_NEAR(got.x, c.screen.x, 1e-3) << c.what;
    EXPECT_NEAR(got.y, c.screen.y, 1e-3) << c.what;
    EXPECT_NEAR(got.width, c.screen.width, 1e-3) << c.what;
    EXPECT_NEAR(got.height, c.screen.height, 1e-3) << c.what;
}

// The size is the anchor span plus sizeDelta: "stretched" gives 1000 - 20 = 980 by 500 - 10 = 490,
// centred, hence the margins of 10 and 5. In "top right corner" the pivot lands at (995, 495), and
// taking off the size of 100 x 50 gives (895, 445).
INSTANTIATE_TEST_SUITE_P(
    Anchors, AnchorTest,
    ::testing::Values(
        AnchorCase{"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {450, 225, 100, 50}},
        AnchorCase{"offset", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, -20}, {100, 50}, {460, 205, 100, 50}},
        AnchorCase{"top right corner", {1, 1}, {1, 1}, {1, 1}, {-5, -5}, {100, 50}, {895, 445, 100, 50}},
        AnchorCase{"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {10, 5, 980, 490}},
        AnchorCase{"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 100}, {0, 400, 1000, 100}},
        AnchorCase{"left half", {0, 0}, {0.5f, 1}, {0, 0}, {0, 0}, {0, 0}, {0, 0, 500, 500}}),
    [](const auto& p) {
        // GoogleTest allows no spaces in parameter names, and they must be unique, so two cases
        // must not share a description.
        std::string n = p.param.what;
        for (char& ch : n)
            if (ch == ' ') ch = '_';
        return n;
    });

TEST_F(LayoutTest, ParentResizeKeepsAnchoredPositionAndTransformMovesAreKept) {
    GameObject* root = NewCanvas()->gameObject();
    auto* parent = NewElement("Parent", root, {0, 0}, {1000, 500});
    auto* child = NewElement("Child", parent->gameObject(), {0, 0}, {100, 100});
    child->SetAnchorMin({1, 1});
    child->SetAnchorMax({1, 1});
    child->SetPivot({1, 1});
    child->SetAnchoredPosition({-10, -10});
    ui->LayoutNow();
    EXPECT_EQ(child->transform().position().XY(), (Vec2{990, 490}));

    parent->SetSizeDelta({800, 400});
    ui->LayoutNow();
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-10, -10}));
    // Only the parent changed, yet the child follows its top right corner: 800 - 10 = 790 and 400
    // - 10 = 390.
    EXPECT_EQ(child->transform().position().XY(), (Vec2{790, 390}));

    // A move of the Transform (a tween) is the element's new place.
    child->transform().SetLocalPosition(child->transform().localPosition() + Vec3{-100, 0, 0});
    // Read before the next layout on purpose: the move must already show as -10 - 100 = -110, and
    // the layout below must not put the old place back.
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-110, -10}));
    ui->LayoutNow();
    EXPECT_EQ(child->transform().position().XY(), (Vec2{690, 390}));
    EXPECT_EQ(child->anchoredPosition(), (Vec2{-110, -10}));
}

TEST_F(LayoutTest, ScreenPointsBecomeCanvasPoints) {
    Canvas* canvas = NewCanvas();
    auto* panel = NewElement("Panel", canvas->gameObject(), {100, 200}, {400, 400});
    panel->transform().SetLocalScale({2, 2, 1});
    ui->LayoutNow();
    Vec2 local;
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {300, 400}, nullptr, local));
    EXPECT_EQ(local, (Vec2{100, 100})); // scaled by 2 about its bottom-left pivot
    // At scale 2 the panel spans 100 to 900 across and 200 to 1000 up, so these two points lie one
    // pixel either side of its right edge.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {899, 999}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(*panel, {901, 999}, nullptr));

    // Through a camera: a camera canvas' points are world points of the camera.
    auto* cam = GameObject::Create("Cam")->AddComponent<Camera>();
    cam->transform().SetPosition({0, 0, -10});
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    ui->LayoutNow();
    Vec3 world;
    // The middle of the 1080 x 1920 screen looks along the camera's axis, which runs through x =
    // 0, y = 0.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(*panel, {540, 960}, cam, world));
    EXPECT_NEAR(world.x, 0.0f, 1e-4);
    EXPECT_NEAR(world.y, 0.0f, 1e-4);
    // The same screen point gives the same local point as on the overlay canvas, although the
    // panel now lies in the camera's world.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*panel, {300, 400}, cam, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3);
    EXPECT_NEAR(local.y, 100.0f, 1e-3);
    Vec2 back = RectTransformUtility::WorldToScreenPoint(cam, panel->transform().position());
    EXPECT_NEAR(back.x, 100.0f, 1e-3);
    EXPECT_NEAR(back.y, 200.0f, 1e-3);
}

TEST_F(LayoutTest, TextPreferredSizesFollowTheMarkup) {
    GameObject* root = NewCanvas()->gameObject();
    auto* label = NewElement("Name", root, {0, 0}, {2000, 200})->gameObject()->AddComponent<Text>();
    label->fontSize = 40;
    label->text = "Frog <size=70%>#5678</size>";
    float rich = label->preferredWidth();
    const Font& font = *label->fontFace().font;
    // 70% of 40 is 28. The space before the tag belongs to the first run and is measured at 40.
    EXPECT_FLOAT_EQ(rich, static_cast<float>(font.Measure("Frog ", 40) + font.Measure("#5678", 28)));
    label->richText = false;
    EXPECT_FLOAT_EQ(label->preferredWidth(), static_cast<float>(font.Measure(label->text, 40)));

    label->richText = true;
    label->text = "SOUND: \nON";
    EXPECT_FLOAT_EQ(label->preferredHeight(), 2.0f * font.Metrics(40).lineSkip);
    // Wrapped at the current width: a narrow box makes more lines.
    label->text = "one two three four";
    // The label is still 2000 wide here, so this is the height of a single line.
    float oneLine = label->preferredHeight();
    // Exactly as wide as "three", so that word still fits but no two words share a line, which
    // makes four lines.
    label->rectTransform()->SetSizeDelta({static_cast<float>(font.Measure("three", 40)), 200});
    EXPECT_FLOAT_EQ(label->preferredHeight(), 4.0f * oneLine);
}

} // namespace
