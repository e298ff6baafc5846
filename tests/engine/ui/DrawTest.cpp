/*
 * Builds small interfaces, runs a frame and checks the draw commands that reach the render
 * system's list: their kind, order, place, colour and clipping. The fixture adds a render system
 * to the engine, and its helper runs one frame before it returns the sorted commands. The commands
 * stay in the renderer's list and the tests hold only pointers, so they read them before running
 * another frame. The cases go from screen canvases through groups, masks and control tints to a
 * canvas standing in the world.
 */
#include "UIFixture.hpp"

#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"

#include <memory>
#include <variant>

using namespace engine;

namespace {

class DrawTest : public UIFixture {
protected:
    // The engine owns the system; the fixture keeps a plain pointer that is good as long as the
    // engine lives.
    DrawTest() { render = engine->AddSystem(std::make_unique<RenderSystem>()); }

    // The frame's commands in drawing order.
    std::vector<const DrawCommand*> Drawn() {
        Frames(1);
        return render->drawList().Sorted();
    }
    // std::get throws if the command holds another kind, so each use also checks that the command
    // is of type T.
    template <typename T>
    static const T& As(const DrawCommand* c) {
        return std::get<T>(c->data);
    }

    RenderSystem* render = nullptr;
};

TEST_F(DrawTest, ImagesAndTextsAreOverlayCommandsInHierarchyOrder) {
    // The canvas with the higher order is made first, so its badge comes last only if the order
    // decides and not the time of creation.
    Canvas* top = NewCanvas("Top", 10);
    Canvas* bottom = NewCanvas("Bottom", 0);
    auto sprite = std::make_shared<Sprite>();
    sprite->sheetPath = "Sprites/ui";
    sprite->rect = {8, 16, 64, 32};
    Image* panel = NewImage("Panel", bottom->gameObject(), {100, 100}, {400, 200});
    panel->sprite = sprite;
    panel->color = {1, 0, 0, 0.5f};
    auto* label = NewElement("Label", panel->gameObject(), {0, 0}, {400, 200})->gameObject()->AddComponent<Text>();
    // The size tag splits the label into two text commands, the second at 50% of 40 = 20 px. With
    // the panel and the badge that makes four commands.
    label->text = "Frog <size=50%>#1</size>";
    label->fontSize = 40;
    NewImage("Badge", top->gameObject(), {0, 0}, {10, 10});

    auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 4u);
    const RectDraw& p = As<RectDraw>(cmds[0]);
    EXPECT_EQ(p.space, DrawSpace::Screen);
    EXPECT_EQ(p.rect, (DrawRect{100, 100, 400, 200}));
    EXPECT_EQ(p.texture, "Sprites/ui");
    EXPECT_EQ(p.source, sprite->rect);
    EXPECT_EQ(p.color, (Color{1, 0, 0, 0.5f}));
    const TextDraw& t0 = As<TextDraw>(cmds[1]);
    const TextDraw& t1 = As<TextDraw>(cmds[2]);
    EXPECT_EQ(t0.text, "Frog ");
    EXPECT_EQ(t1.text, "#1");
    EXPECT_EQ(t0.pixelSize, 40);
    EXPECT_EQ(t1.pixelSize, 20);
    EXPECT_EQ(t0.fontPath, label->fontFace().file);
    EXPECT_FLOAT_EQ(t0.position.x, 100.0f);
    EXPECT_FLOAT_EQ(t0.position.y, 300.0f); // top-left of the box: the label's top edge
    EXPECT_FLOAT_EQ(t0.scale, 1.0f);
    EXPECT_EQ(t0.color, Color::Black());
    EXPECT_EQ(As<RectDraw>(cmds[3]).rect, (DrawRect{0, 0, 10, 10})); // the top canvas last
    EXPECT_EQ(cmds[3]->key.layer, 10);
}

TEST_F(DrawTest, GroupsFadeMasksClipAndTurnedImagesAreQuads) {
    GameObject* root = NewCanvas()->gameObject();
    auto* group = NewElement("Group", root, {0, 0}, {1080, 1920});
    // The row keeps its own colour; the group's alpha is multiplied in when it is drawn, 1 * 0.25
    // = 0.25.
    group->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.25f;
    auto* view = NewElement("View", group->gameObject(), {100, 100}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    // Twice as tall as the masked view, so the clip rectangle must be the view's and not the
    // row's.
    NewImage("Row", view->gameObject(), {0, 0}, {200, 400});
    Image* turned = NewImage("Turned", root, {500, 500}, {100, 50});
    turned->transform().SetLocalRotation(90);
    Image* hidden = NewImage("Hidden", root, {0, 0}, {100, 100});
    hidden->color.a = 0;

    auto cmds = Drawn();
    // Only the row and the turned image draw: the group and the view have no graphic, and an image
    // with zero alpha gives no command.
    ASSERT_EQ(cmds.size(), 2u);
    const RectDraw& row = As<RectDraw>(cmds[0]);
    EXPECT_FLOAT_EQ(row.color.a, 0.25f);
    ASSERT_TRUE(row.clip.has_value());
    EXPECT_EQ(*row.clip, (DrawRect{100, 100, 200, 200}));
    // A turned rectangle can't be given as an upright RectDraw, so it comes as a sprite quad with
    // its unturned size, 100 by 50, and a rotation about its pivot.
    const SpriteDraw& q = As<SpriteDraw>(cmds[1]);
    EXPECT_EQ(q.space, DrawSpace::Screen);
    EXPECT_FLOAT_EQ(q.rotation, 90.0f);
    EXPECT_NEAR(q.size.x, 100.0f, 1e-3);
    EXPECT_NEAR(q.size.y, 50.0f, 1e-3);
    EXPECT_EQ(q.pivot, (Vec2{0, 0}));
    EXPECT_EQ(q.position, (Vec2{500, 500}));

    // A group at zero alpha takes its row out of the list, which leaves the turned image.
    group->gameObject()->GetComponent<CanvasGroup>()->alpha = 0;
    EXPECT_EQ(Drawn().size(), 1u);
}

TEST_F(DrawTest, ControlsTintTheirGraphicByState) {
    GameObject* root = NewCanvas()->gameObject();
    Image* img = NewImage("Button", root, {0, 0}, {100, 100});
    auto* button = img->gameObject()->AddComponent<Button>();
    EXPECT_EQ(As<RectDraw>(Drawn()[0]).color, Color::White());
    button->interactable = false;
    EXPECT_EQ(As<RectDraw>(Drawn()[0]).color, button->disabledColor);
    EXPECT_EQ(img->color, Color::White()); // the field is the game's own
    button->interactable = true;
    Press({50, 50});
    // Reads the list as the press left it, without running another frame.
    EXPECT_EQ(As<RectDraw>(render->drawList().Sorted()[0]).color, button->pressedColor);
}

TEST_F(DrawTest, WorldSpaceCanvasDrawsThroughTheCamerasThatSeeIt) {
    auto* camA = GameObject::Create("A")->AddComponent<Camera>();
    camA->transform().SetPosition({0, 0, -10});
    auto* camB = GameObject::Create("B")->AddComponent<Camera>();
    camB->transform().SetPosition({0, 0, -10});
    // The mask has only the bit for layer 3, so this camera must add no second copy of the text.
    camB->SetCullingMask(1 << 3); // does not see layer 0
    Canvas* tag = NewCanvas("NameTag");
    tag->renderMode = RenderMode::WorldSpace;
    tag->transform().SetPosition({2, 3, 0});
    tag->transform().SetLocalScale({0.01f, 0.01f, 1});
    auto* rt = tag->rectTransform();
    // Scaled by 0.01, the 200 by 50 canvas is 2 by 0.5 world units, so its left edge is at x = 1.
    // Centred text has to start between there and the middle at 2.
    rt->SetSizeDelta({200, 50});
    auto* label = NewElement("Name", tag->gameObject(), {0, 0}, {200, 50})->gameObject()->AddComponent<Text>();
    label->text = "Frog";
    label->alignment = TextAnchor::MiddleCenter;

    auto cmds = Drawn();
    ASSERT_EQ(cmds.size(), 1u);
    EXPECT_EQ(cmds[0]->key.stage, DrawStage::World);
    const TextDraw& t = As<TextDraw>(cmds[0]);
    EXPECT_EQ(t.space, DrawSpace::World);
    EXPECT_NEAR(t.scale, 0.01f, 1e-6);
    EXPECT_GT(t.position.x, 1.0f);
    EXPECT_LT(t.position.x, 2.0f); // centred about x = 2
}

} // namespace
