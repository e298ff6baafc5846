#include "UIFixture.hpp"

#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/Text.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

class RaycastTest : public UIFixture {
protected:
    std::vector<std::string> HitNames(Vec2 p) {
        ui->LayoutNow();
        std::vector<std::string> names;
        for (const auto& hit : ui->RaycastAll(p)) names.push_back(hit.gameObject->name());
        return names;
    }
};

TEST_F(RaycastTest, HitsComeFrontToBack) {
    Canvas* back = NewCanvas("Back", 0);
    Canvas* front = NewCanvas("Front", 5);
    GameObject* root = back->gameObject();
    Image* panel = NewImage("Panel", root, {0, 0}, {500, 500});
    NewImage("Child", panel->gameObject(), {100, 100}, {100, 100});   // drawn over its parent
    NewImage("Sibling", root, {150, 150}, {100, 100});                // later sibling: over Child
    NewImage("Overlay", front->gameObject(), {0, 0}, {300, 300});     // higher canvas order: over all
    NewImage("Elsewhere", root, {800, 800}, {50, 50});

    EXPECT_EQ(HitNames({160, 160}), (std::vector<std::string>{"Overlay", "Sibling", "Child", "Panel"}));
    EXPECT_EQ(HitNames({400, 400}), (std::vector<std::string>{"Panel"}));
    EXPECT_TRUE(HitNames({700, 700}).empty());
    // Edges belong to the element.
    EXPECT_EQ(HitNames({850, 850}), (std::vector<std::string>{"Elsewhere"}));

    front->sortingOrder = -1; // now behind the other canvas
    EXPECT_EQ(HitNames({160, 160}).front(), "Sibling");
    EXPECT_EQ(HitNames({160, 160}).back(), "Overlay");
}

TEST_F(RaycastTest, HitsReportTagAndLayerSoTheFirstHitCanBeJudged) {
    GameObject* root = NewCanvas()->gameObject();
    Image* background = NewImage("Background", root, {0, 0}, {1080, 1920});
    Image* marker = NewImage("Marker", root, {100, 100}, {100, 100});
    marker->gameObject()->SetTag("IgnoreElement");
    background->gameObject()->SetLayer(5);

    ui->LayoutNow();
    auto hits = ui->RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].tag, "IgnoreElement");
    EXPECT_EQ(hits[0].layer, 0);
    EXPECT_EQ(hits[1].tag, "Untagged");
    EXPECT_EQ(hits[1].layer, 5);
    EXPECT_EQ(hits[0].gameObject.Get(), marker->gameObject());
    EXPECT_EQ(hits[0].screenPosition, (Vec2{150, 150}));

    // A caller's rule "the first hit decides: over the UI unless it is tagged or on an
    // ignored layer" gives these answers.
    auto blocksGame = [&](Vec2 p, int ignoreLayers) {
        auto h = ui->RaycastAll(p);
        if (h.empty()) return false;
        return !(h[0].tag == "IgnoreElement" || ((ignoreLayers >> h[0].layer) & 1));
    };
    EXPECT_FALSE(blocksGame({150, 150}, 0));     // the ignored marker is first
    EXPECT_TRUE(blocksGame({500, 500}, 0));      // the background is first
    EXPECT_FALSE(blocksGame({500, 500}, 1 << 5)); // ... on an ignored layer
}

TEST_F(RaycastTest, ElementsThatDoNotTakeThePointerAreSkipped) {
    GameObject* root = NewCanvas()->gameObject();
    NewImage("Bottom", root, {0, 0}, {400, 400});
    Image* see = NewImage("NotATarget", root, {0, 0}, {400, 400});
    see->raycastTarget = false;
    Image* off = NewImage("Inactive", root, {0, 0}, {400, 400});
    off->gameObject()->SetActive(false);
    Image* disabled = NewImage("Disabled", root, {0, 0}, {400, 400});
    disabled->SetEnabled(false);
    Image* grouped = NewImage("ThroughGroup", root, {0, 0}, {400, 400});
    grouped->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    Image* invisible = NewImage("Transparent", root, {0, 0}, {100, 100});
    invisible->color = Color::Clear(); // still takes the pointer, as an invisible hit area
    Image* dying = NewImage("Destroyed", root, {0, 0}, {400, 400});
    Destroy(dying->gameObject());

    EXPECT_EQ(HitNames({50, 50}), (std::vector<std::string>{"Transparent", "Bottom"}));
    EXPECT_EQ(HitNames({200, 200}), (std::vector<std::string>{"Bottom"}));
}

TEST_F(RaycastTest, GroupsAboveApplyUnlessIgnoredAndTextIsHitInItsRectangle) {
    GameObject* root = NewCanvas()->gameObject();
    auto* panel = NewElement("Panel", root, {0, 0}, {400, 400});
    panel->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    NewImage("Inside", panel->gameObject(), {0, 0}, {100, 100});
    Image* own = NewImage("OwnGroup", panel->gameObject(), {200, 200}, {100, 100});
    own->gameObject()->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
    auto* label = NewElement("Label", root, {500, 500}, {300, 100})->gameObject()->AddComponent<Text>();
    label->text = "x"; // the whole rectangle is hit, not only the glyphs

    EXPECT_TRUE(HitNames({50, 50}).empty());
    EXPECT_EQ(HitNames({250, 250}), (std::vector<std::string>{"OwnGroup"}));
    EXPECT_EQ(HitNames({790, 590}), (std::vector<std::string>{"Label"}));
}

TEST_F(RaycastTest, MasksClipHits) {
    GameObject* root = NewCanvas()->gameObject();
    auto* view = NewElement("View", root, {100, 100}, {200, 200});
    view->gameObject()->AddComponent<RectMask2D>();
    NewImage("Row", view->gameObject(), {0, -100}, {200, 400}); // reaches 100 px below and above the view
    EXPECT_EQ(HitNames({150, 150}), (std::vector<std::string>{"Row"}));
    EXPECT_TRUE(HitNames({150, 50}).empty());
    EXPECT_TRUE(HitNames({150, 350}).empty());
}

TEST_F(RaycastTest, PointerOverUIFollowsFingerAndMouse) {
    GameObject* root = NewCanvas()->gameObject();
    NewImage("Button", root, {0, 0}, {200, 200});

    Frames(1);
    EXPECT_FALSE(ui->IsPointerOverUI(0));
    EXPECT_FALSE(ui->IsPointerOverUI(-1)); // the mouse never moved: it is nowhere

    Press({100, 100});
    EXPECT_TRUE(ui->IsPointerOverUI(0));
    Move({600, 600});
    EXPECT_FALSE(ui->IsPointerOverUI(0));
    Move({50, 50});
    Release({50, 50});
    EXPECT_TRUE(ui->IsPointerOverUI(0)); // still known in the frame it lifts
    Frames(1);
    EXPECT_FALSE(ui->IsPointerOverUI(0));

    Move({100, 100}, true);
    EXPECT_TRUE(ui->IsPointerOverUI(-1)); // the mouse hovers
    Move({900, 900}, true);
    EXPECT_FALSE(ui->IsPointerOverUI(-1));
}

TEST_F(RaycastTest, CameraCanvasIsHitThroughItsCamera) {
    auto* camObject = GameObject::Create("Camera");
    camObject->transform().SetPosition({10, 20, -10});
    auto* cam = camObject->AddComponent<Camera>();
    cam->SetOrthographicSize(9.6f); // 0.01 world units per pixel
    Canvas* canvas = NewCanvas();
    canvas->renderMode = RenderMode::ScreenSpaceCamera;
    canvas->worldCamera = cam;
    canvas->planeDistance = 5;
    Image* img = NewImage("Img", canvas->gameObject(), {100, 100}, {100, 100});
    ui->LayoutNow();

    // Placed in the camera's world: the element's corner is 1 world unit right of the view's left edge.
    Vec3 corner = img->transform().position();
    EXPECT_NEAR(corner.x, 10 - 5.4f + 1.0f, 1e-4);
    EXPECT_NEAR(corner.y, 20 - 9.6f + 1.0f, 1e-4);
    EXPECT_NEAR(corner.z, -5.0f, 1e-5);
    auto hits = ui->RaycastAll({150, 150});
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].eventCamera.Get(), cam);
    EXPECT_TRUE(ui->RaycastAll({250, 150}).empty());
}

// The pointer is cast again only when it moved, pressed or let go, or the
// interface changed: whatever comes, goes or moves under a pointer that
// stands still must show in its hits at the next frame.
TEST_F(RaycastTest, AStillPointerSeesWhatChangesUnderIt) {
    GameObject* root = NewCanvas()->gameObject();
    Image* button = NewImage("Button", root, {100, 100}, {200, 200});
    Canvas* popups = NewCanvas("Popups", 10);
    NewImage("Popup", popups->gameObject(), {0, 0}, {400, 400});
    popups->gameObject()->SetActive(false);
    // A name tag over a ghost in the world, read through the main camera
    // (0.01 world units a pixel, the screen's centre at the origin).
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->SetMain(true);
    camera->SetOrthographicSize(9.6f);
    camera->transform().SetPosition({0, 0, -10});
    GameObject* ghost = GameObject::Create("Ghost");
    ghost->transform().SetPosition({50, 50, 0});
    Canvas* tag = NewCanvas("Tag");
    tag->renderMode = RenderMode::WorldSpace;
    tag->gameObject()->SetParent(ghost, false);
    tag->transform().SetLocalPosition({0, 0, 0}); // made as an overlay: placed over the screen
    tag->transform().SetLocalScale({0.01f, 0.01f, 1});
    tag->rectTransform()->SetSizeDelta({200, 50});
    NewImage("TagImage", tag->gameObject(), {0, 0}, {200, 50});

    Move({200, 200}, true); // from here on the mouse is a pointer
    auto hit = [&] {
        const PointerEventData* d = ui->events().Pointer(-1);
        GameObject* o = d ? d->pointerCurrentRaycast.gameObject.Get() : nullptr;
        return o ? o->name() + "/" + d->pointerCurrentRaycast.tag : std::string("-");
    };
    EXPECT_EQ(hit(), "Button/Untagged");
    GameObject* late = nullptr;
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* hit;
    };
    const Step steps[] = {
        {"a popup shown over it", [&] { popups->gameObject()->SetActive(true); }, "Popup/Untagged"},
        {"the popup hidden", [&] { popups->gameObject()->SetActive(false); }, "Button/Untagged"},
        {"the button moved away", [&] { button->transform().SetLocalPosition({600, 600, 0}); }, "-"},
        {"the ghost walks under the pointer", [&] { ghost->transform().SetPosition({-3.4f, -7.6f, 0}); },
         "TagImage/Untagged"},
        {"the camera moves on", [&] { camera->transform().SetPosition({5, 0, -10}); }, "-"},
        {"an element made under it", [&] { late = NewImage("Late", root, {150, 150}, {100, 100})->gameObject(); },
         "Late/Untagged"},
        {"its tag changed", [&] { late->SetTag("IgnoreElement"); }, "Late/IgnoreElement"},
        {"it is destroyed", [&] { Destroy(late); }, "-"},
    };
    for (const Step& step : steps) {
        step.change();
        Frames(1);
        EXPECT_EQ(hit(), step.hit) << step.what;
        EXPECT_EQ(ui->IsPointerOverUI(-1), std::string(step.hit) != "-") << step.what;
    }
}

} // namespace
