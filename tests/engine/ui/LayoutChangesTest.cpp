// The interface lays out again only the canvases where something changed
// (UISystem): every change a layout reads must mark its canvas, or the
// frame's passes leave a stale layout behind. Each case settles a small
// interface, changes one thing the way game code does, runs frames, and then
// compares every rectangle with a layout of everything.

#include "UIFixture.hpp"

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RootCanvasList.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

#include <functional>
#include <sstream>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Holds one interface with elements that depend on each other in different ways, so that a single
// change can reach others through anchors, fitters, groups or the canvas scale.
class LayoutChangesTest : public UIFixture {
protected:
    // A panel inset in the screen holding a fitted label, a scrolled list of
    // rows, a grid of cells and a badge on its top-right corner; a second
    // canvas; and an object of the world.
    void Build() {
        screen = NewCanvas("Screen");
        panel = NewElement("Panel", screen->gameObject(), {0, 0}, {0, 0});
        panel->SetAnchorMin({0, 0});
        panel->SetAnchorMax({1, 1});
        panel->SetPivot({0.5f, 0.5f});
        // With the anchors at the parent's corners the size is a difference from the parent's: 50
        // px are left free at each side and 100 px at top and bottom.
        panel->SetSizeDelta({-100, -200});
        panel->SetAnchoredPosition({0, 0});

        label = NewElement("Label", panel->gameObject(), {50, 50}, {400, 10})->gameObject()->AddComponent<Text>();
        label->text = "one";
        // The width stays 400 and the height follows the text, so a change of text or font size
        // changes the layout.
        label->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;

        Image* view = NewImage("View", panel->gameObject(), {50, 300}, {500, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = NewElement("Content", view->gameObject(), {0, 0}, {0, 0});
        // Stretched along the view's top edge with the pivot at the top, so the content grows
        // downwards as its rows add up.
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        list = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The group sets the rows' width, so the 10 they are made with gives way to the content's
        // width. Their height of 130 stays their own.
        list->childControlWidth = true;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        scroll->content = content;
        for (int i = 0; i < 6; ++i)
            rows.push_back(NewElement("Row" + std::to_string(i), content->gameObject(), {0, 0}, {10, 130}));

        grid = NewElement("Grid", panel->gameObject(), {600, 300}, {300, 300});
        grid->gameObject()->AddComponent<GridLayoutGroup>()->cellSize = {90, 90};
        for (int i = 0; i < 4; ++i) NewElement("Cell" + std::to_string(i), grid->gameObject(), {0, 0}, {1, 1});

        badge = NewElement("Badge", panel->gameObject(), {0, 0}, {80, 80});
        // Tied to the panel's top-right corner, so the badge moves whenever the panel's size does,
        // without being touched itself.
        badge->SetAnchors({1, 1});
        badge->SetPivot({1, 1});
        badge->SetAnchoredPosition({-10, -10});

        other = NewCanvas("Other", 5);
        other->scaleFactor = 2.0f; // a smaller rectangle than the first
        NewElement("Corner", other->gameObject(), {20, 20}, {60, 60});
        frog = GameObject::Create("Frog");
        // A layout pass can move things that another pass has to follow, so several frames run
        // until the canvases are settled and no longer marked as changed.
        Frames(3);
    }

    // Every element's place and size, as game code and drawing read them.
    std::vector<std::string> Snapshot() {
        std::vector<std::string> out;
        for (Component* c : engine->ComponentsOf<RectTransform>()) {
            auto* rt = static_cast<RectTransform*>(c);
            // Elements that are hidden or waiting to be destroyed are left out, as their
            // rectangles may be out of date without harm.
            if (!rt || !rt->gameObject()->activeInHierarchy() || rt->gameObject()->IsDestroyQueued()) continue;
            std::ostringstream line;
            // A stream prints six significant digits by default, so float differences smaller than
            // that do not count as a moved element.
            line << rt->gameObject()->name() << " size " << rt->sizeDelta().x << "," << rt->sizeDelta().y << " at "
                 << rt->anchoredPosition().x << "," << rt->anchoredPosition().y;
            // The corners show a move that comes from a parent, even when the element's own size
            // and anchored position stay the same.
            for (const Vec3& p : rt->GetWorldCorners()) line << " " << p.x << "," << p.y;
            out.push_back(line.str());
        }
        return out;
    }

    Canvas* screen = nullptr;
    Canvas* other = nullptr;
    RectTransform* panel = nullptr;
    RectTransform* content = nullptr;
    RectTransform* grid = nullptr;
    RectTransform* badge = nullptr;
    VerticalLayoutGroup* list = nullptr;
    Text* label = nullptr;
    std::vector<RectTransform*> rows;
    GameObject* frog = nullptr;
};

TEST_F(LayoutChangesTest, EveryChangeALayoutReadsIsLaidOutByTheFramesPasses) {
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // The lambdas capture the fixture and not the elements, so each one reads the member pointers
    // when it runs and acts on the interface built for its own case.
    const Case cases[] = {
        {"a fitted label's text", [this] { label->text = "one\ntwo\nthree"; }},
        {"a fitted label's font size", [this] { label->fontSize = 60; }},
        {"the panel's size", [this] { panel->SetSizeDelta({-300, -50}); }},
        {"the badge's anchors", [this] { badge->SetAnchors({0, 0}); }},
        {"the badge's pivot", [this] { badge->SetPivot({0, 0}); }},
        {"a row switched off", [this] { rows[2]->gameObject()->SetActive(false); }},
        {"a row added", [this] { NewElement("New", content->gameObject(), {0, 0}, {10, 70}); }},
        {"a row destroyed", [this] { Destroy(rows[1]->gameObject()); }},
        {"a row moved into the grid", [this] { rows[3]->gameObject()->SetParent(grid->gameObject()); }},
        {"a row's size", [this] { rows[0]->SetSizeDelta({10, 200}); }},
        {"the list's group switched on again after a row came while it was off", [this] {
             // While the group is off nothing places the new row. Switching the group on must mark
             // the canvas by itself, since no element changes at that moment.
             list->SetEnabled(false);
             Frames(1);
             NewElement("New", content->gameObject(), {0, 0}, {10, 70});
             Frames(1);
             list->SetEnabled(true);
         }},
        {"the canvas' scale", [this] { screen->scaleFactor = 2.0f; }},
        {"the badge moved by its Transform, then the panel resized", [this] {
             // This writes the place through the Transform and not through the anchored position.
             // The resize a frame later must give the same result as a full layout from that
             // place.
             badge->transform().SetLocalPosition({-200, -300, 0});
             Frames(1);
             panel->SetSizeDelta({-40, -40});
         }},
        {"the panel resized while hidden", [this] {
             // The size is set while the panel is inactive, so the change must not be lost by the
             // time the panel is shown again.
             panel->gameObject()->SetActive(false);
             Frames(1);
             panel->SetSizeDelta({-500, -500});
             Frames(1);
             panel->gameObject()->SetActive(true);
         }},
        {"the panel moved to the other canvas", [this] {
             panel->gameObject()->SetParent(other->gameObject(), false);
         }},
        {"a canvas made", [this] {
             Canvas* made = NewCanvas("Made", 9);
             NewElement("Inside", made->gameObject(), {5, 5}, {50, 50});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The old engine is destroyed before the new one is made; assigning the new one directly
        // would have both alive at once. The system pointers must be set again after this, as the
        // old systems went with their engine.
        engine.reset();
        engine = std::make_unique<Engine>();
        input = engine->AddSystem(std::make_unique<InputSystem>());
        ui = engine->AddSystem(std::make_unique<UISystem>());
        // Build appends its rows, so without this the row cases would index pointers into the
        // destroyed engine. The other members are simply overwritten.
        rows.clear();
        Build();
        const auto before = Snapshot();
        c.change();
        Frames(3);
        const auto afterFrames = Snapshot();
        // A case that changes nothing would pass the comparison below without testing anything.
        EXPECT_NE(afterFrames, before) << "the change should move something";
        // Lays out everything, marked or not. The second pass takes up sizes that settled in the
        // first; any rectangle the frames left stale moves here and makes the snapshots differ.
        ui->LayoutNow();
        ui->LayoutNow();
        EXPECT_EQ(afterFrames, Snapshot());
    }
}

TEST_F(LayoutChangesTest, ACanvasIsLaidOutAgainOnlyWhenSomethingInItChanged) {
    Build();
    EXPECT_FALSE(screen->layoutDirty());
    EXPECT_FALSE(other->layoutDirty());

    // The world's objects are no part of any canvas.
    frog->transform().SetPosition({3, 4, 0});
    GameObject::Create("Fly", frog);
    // Frog has a child by now, so this switches off a small tree, still without touching a canvas.
    frog->SetActive(false);
    EXPECT_FALSE(screen->layoutDirty());
    EXPECT_FALSE(other->layoutDirty());

    // Writing a value an element already has is no change.
    badge->SetAnchors({1, 1});
    // Goes through the Transform, which must compare with the present value just as the setters of
    // the RectTransform do.
    badge->transform().SetLocalPosition(badge->transform().localPosition());
    EXPECT_FALSE(screen->layoutDirty());

    // 130 becomes 140. The mark is set by the write itself, before any frame runs, and only on the
    // canvas that holds the row.
    rows[0]->SetSizeDelta({10, 140});
    EXPECT_TRUE(screen->layoutDirty());
    EXPECT_FALSE(other->layoutDirty());
    Frames(3);
    EXPECT_FALSE(screen->layoutDirty()); // passes ran until one moved nothing
}

TEST_F(LayoutChangesTest, TheKeptRootCanvasesFollowTheTree) {
    Build();
    struct Case {
        const char* what;
        std::function<void()> change;
    };
    // Shared by two cases and so kept outside the table; it is null until the case that makes the
    // holder has run.
    GameObject* holder = nullptr;
    // These are steps and not separate cases: the interface is built once and each step starts
    // from what the one before left. Moving or removing one changes what the later ones test.
    const Case cases[] = {
        {"a canvas switched off", [this] { other->gameObject()->SetActive(false); }},
        {"and on", [this] { other->gameObject()->SetActive(true); }},
        {"a canvas component disabled", [this] { screen->SetEnabled(false); }},
        {"and enabled", [this] { screen->SetEnabled(true); }},
        {"a canvas made", [this] { NewCanvas("Made"); }},
        {"a canvas moved into another", [this] {
             other->gameObject()->SetParent(panel->gameObject());
         }},
        {"and out to the scene again", [this] { other->gameObject()->SetParent(nullptr); }},
        {"a holder of a canvas switched off", [&, this] {
             holder = GameObject::Create("Holder");
             other->gameObject()->SetParent(holder);
             Frames(1);
             holder->SetActive(false);
         }},
        {"the holder kept across loads", [&] {
             holder->SetActive(true);
             DontDestroyOnLoad(holder);
         }},
        {"a canvas destroyed", [this] {
             // Destroy only queues the object, so a frame has to run before the canvas is really
             // gone.
             Destroy(screen->gameObject());
             Frames(1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        std::vector<Canvas*> fresh;
        RootCanvasList::Find(fresh);
        // Compared right after the change and again after a frame, so the kept list can't rely on
        // the next frame to catch up. The fresh search is the measure, and comparing vectors
        // checks the order as well.
        EXPECT_EQ(ui->RootCanvases(), fresh);
        Frames(1);
        fresh.clear();
        RootCanvasList::Find(fresh);
        EXPECT_EQ(ui->RootCanvases(), fresh);
    }
}

} // namespace
