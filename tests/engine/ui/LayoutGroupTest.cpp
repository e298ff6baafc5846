#include "UIFixture.hpp"

#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/GridLayoutGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"

#include <functional>
#include <string>
#include <utility>

using namespace engine;

namespace {

// Runs a function in its first Update.
class UpdateHook : public Component {
public:
    std::function<void()> run;
    void Update() override {
        if (run) std::exchange(run, nullptr)();
    }
};

class LayoutGroupTest : public UIFixture {
protected:
    // A list as the ranked lists have it: a 600 px view, content stretched across its top,
    // rows of 130 px stacked by a vertical group, the content fitted to its rows.
    void BuildList() {
        GameObject* root = NewCanvas()->gameObject();
        auto* view = NewImage("View", root, {100, 100}, {500, 600});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        content = NewElement("Content", view->gameObject(), {0, 0}, {0, 0});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0});
        group = content->gameObject()->AddComponent<VerticalLayoutGroup>();
        group->childControlWidth = true;
        content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        scroll->content = content;
    }
    RectTransform* AddRow(int i) {
        return NewElement("Row" + std::to_string(i), content->gameObject(), {0, 0}, {10, 130});
    }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VerticalLayoutGroup* group = nullptr;
};

TEST_F(LayoutGroupTest, RowsStackAndTheListScrollsToTheOwnRow) {
    BuildList();
    for (int i = 0; i < 151; ++i) AddRow(i);
    // Set right after the rows were made, as a list build does: the layout is brought up to date first.
    scroll->SetVerticalNormalizedPosition(1.0f - 50.0f / 151.0f);
    EXPECT_FLOAT_EQ(content->rect().height, 151 * 130.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 50.0f / 151.0f, 1e-4);
    ui->LayoutNow();
    // Rows fill the width, 130 px apart. The formula scrolls by rows over the whole list, so
    // row 50's top edge stands (50 / 151) of the view's height below the view's top (700).
    RectTransform* row50 = content->gameObject()->FindChild("Row50")->GetComponent<RectTransform>();
    RectTransform* row51 = content->gameObject()->FindChild("Row51")->GetComponent<RectTransform>();
    EXPECT_FLOAT_EQ(row50->rect().width, 500.0f);
    float top50 = row50->GetWorldCorners()[1].y;
    EXPECT_NEAR(top50, 700.0f - 600.0f * 50.0f / 151.0f, 0.05f);
    EXPECT_NEAR(top50 - row51->GetWorldCorners()[1].y, 130.0f, 1e-2);
}

TEST_F(LayoutGroupTest, RowsBeingDestroyedLeaveTheLayoutAtOnce) {
    BuildList();
    for (int i = 0; i < 3; ++i) AddRow(i);
    ui->LayoutNow();
    EXPECT_FLOAT_EQ(content->rect().height, 390.0f);
    // Clear the list and build a new one in the same frame (old rows are freed at its end).
    float height = 0, top = 0;
    auto* hook = GameObject::Create("Hook")->AddComponent<UpdateHook>();
    hook->run = [&] {
        for (const auto& child : content->gameObject()->children()) Destroy(child.get());
        AddRow(10);
        ui->LayoutNow();
        height = content->rect().height;
        top = content->gameObject()->FindChild("Row10")->GetComponent<RectTransform>()->GetWorldCorners()[1].y;
    };
    Frames(2);
    EXPECT_FLOAT_EQ(height, 130.0f);
    EXPECT_FLOAT_EQ(top, 700.0f); // the new first row at the top
}

TEST_F(LayoutGroupTest, PaddingSpacingAndAlignment) {
    GameObject* root = NewCanvas()->gameObject();
    auto* box = NewElement("Box", root, {0, 0}, {400, 300});
    auto* h = box->gameObject()->AddComponent<HorizontalLayoutGroup>();
    h->padding = {10, 20, 30, 40};
    h->spacing = 5;
    h->childAlignment = TextAnchor::MiddleRight;
    auto* a = NewElement("A", box->gameObject(), {0, 0}, {50, 100});
    auto* b = NewElement("B", box->gameObject(), {0, 0}, {70, 60});
    ui->LayoutNow();
    // Inner box: x 10..380, y 40..270 (height 230). Used width 125, right-aligned: from 255.
    auto ca = a->GetWorldCorners(), cb = b->GetWorldCorners();
    EXPECT_FLOAT_EQ(ca[0].x, 255.0f);
    EXPECT_FLOAT_EQ(cb[0].x, 310.0f);
    EXPECT_FLOAT_EQ(ca[0].y, 40.0f + (230.0f - 100.0f) / 2);
    EXPECT_FLOAT_EQ(cb[0].y, 40.0f + (230.0f - 60.0f) / 2);
    EXPECT_EQ(h->PreferredSize(), (Vec2{10 + 50 + 5 + 70 + 20, 30 + 100 + 40}));
}

TEST_F(LayoutGroupTest, GridFillsRowsOfCells) {
    GameObject* root = NewCanvas()->gameObject();
    auto* box = NewElement("Grid", root, {0, 0}, {350, 1000});
    auto* grid = box->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 50};
    grid->spacing = {20, 10};
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 5; ++i) cells.push_back(NewElement("C" + std::to_string(i), box->gameObject(), {0, 0}, {1, 1}));
    ui->LayoutNow();
    EXPECT_EQ(grid->Columns(), 3); // 3 * 100 + 2 * 20 = 340 fits 350
    EXPECT_EQ(cells[4]->rect().size(), (Vec2{100, 50}));
    EXPECT_EQ(cells[4]->GetWorldCorners()[1].XY(), (Vec2{120, 1000 - 60}));
    EXPECT_EQ(grid->PreferredSize(), (Vec2{340, 110}));
    grid->constraintCount = 2;
    ui->LayoutNow();
    EXPECT_EQ(cells[4]->GetWorldCorners()[1].XY(), (Vec2{0, 1000 - 120}));
}

TEST_F(LayoutGroupTest, FittedLabelGrowsWithItsText) {
    GameObject* root = NewCanvas()->gameObject();
    auto* label = NewElement("Label", root, {0, 0}, {0, 0})->gameObject()->AddComponent<Text>();
    auto* fitter = label->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = fitter->verticalFit = FitMode::PreferredSize;
    label->text = "SCORE: 12";
    ui->LayoutNow();
    Vec2 small = label->rectTransform()->rect().size();
    label->text = "SCORE: 123456\nline two";
    ui->LayoutNow();
    Vec2 big = label->rectTransform()->rect().size();
    EXPECT_GT(big.x, small.x);
    EXPECT_FLOAT_EQ(big.y, 2 * small.y);
}

} // namespace
