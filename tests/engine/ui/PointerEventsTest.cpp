#include "UIFixture.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/PointerHandlers.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/ScrollRect.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

// Records the drag events it gets, with the pointer's screen position.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    std::vector<std::string> events;
    std::vector<Vec2> positions;
    Vec2 pressPosition;

private:
    void Note(const char* what, PointerEventData& e) {
        events.push_back(what);
        positions.push_back(e.position);
        pressPosition = e.pressPosition;
    }
};

class PointerEventsTest : public UIFixture {
protected:
    // A scroll view of 10 rows of 100 px in a 300 px view at (100, 100)..(400, 400);
    // each row is a button counting its clicks.
    void BuildList() {
        GameObject* root = NewCanvas()->gameObject();
        auto* view = NewImage("View", root, {100, 100}, {300, 300});
        view->gameObject()->AddComponent<RectMask2D>();
        scroll = view->gameObject()->AddComponent<ScrollRect>();
        scroll->horizontal = false;
        scroll->inertia = false;
        content = NewElement("Content", view->gameObject(), {0, 0}, {0, 1000});
        content->SetAnchorMin({0, 1});
        content->SetAnchorMax({1, 1});
        content->SetPivot({0.5f, 1});
        content->SetAnchoredPosition({0, 0}); // top of the content at the top of the view
        scroll->content = content;
        clicks.assign(10, 0);
        for (int i = 0; i < 10; ++i) {
            auto* row = NewImage("Row" + std::to_string(i), content->gameObject(), {0, 0}, {300, 100});
            auto* rt = row->rectTransform();
            rt->SetAnchorMin({0, 1});
            rt->SetAnchorMax({0, 1});
            rt->SetPivot({0, 1});
            rt->SetAnchoredPosition({0, -100.0f * i});
            auto* button = row->gameObject()->AddComponent<Button>();
            button->onClick.AddListener([this, i] { ++clicks[i]; });
            buttons.push_back(button);
        }
    }
    // Screen point inside row i while the list is at the top.
    static Vec2 RowPoint(int i) { return {250, 400 - 50 - 100.0f * i}; }

    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    std::vector<Button*> buttons;
    std::vector<int> clicks;
};

TEST_F(PointerEventsTest, ClickWithoutDragReachesTheButtonInsideAScrollView) {
    BuildList();
    Tap(RowPoint(1));
    EXPECT_EQ(clicks, (std::vector<int>{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    Tap(RowPoint(0), true); // the mouse too
    EXPECT_EQ(clicks[0], 1);

    // Jitter under the drag threshold is still a click.
    Press(RowPoint(2));
    Move(RowPoint(2) + Vec2{0, 6});
    Release(RowPoint(2) + Vec2{0, 6});
    EXPECT_EQ(clicks[2], 1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
}

TEST_F(PointerEventsTest, DraggingScrollsTheListAndCancelsTheClick) {
    BuildList();
    Press(RowPoint(1));
    EXPECT_TRUE(buttons[1]->isPressed());
    Move(RowPoint(1) + Vec2{0, 60});
    EXPECT_FALSE(buttons[1]->isPressed()); // the drag took the press over
    Move(RowPoint(1) + Vec2{0, 100});
    Release(RowPoint(1) + Vec2{0, 100});
    EXPECT_EQ(clicks, std::vector<int>(10, 0));
    // The content followed the finger 100 px up: a tenth of the 700 px that can scroll.
    EXPECT_NEAR(content->anchoredPosition().y, 100.0f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 100.0f / 700.0f, 1e-5);

    // Released over another row after a drag: no click there either; now row 2 is where row 1 was.
    Tap(RowPoint(1));
    EXPECT_EQ(clicks[2], 1);
}

TEST_F(PointerEventsTest, ClampedListStopsAtItsEnds) {
    BuildList();
    Press(RowPoint(1));
    Move(RowPoint(1) - Vec2{0, 200}); // pull down at the top
    Release(RowPoint(1) - Vec2{0, 200});
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3);
    Press({250, 120});
    Move({250, 1900}); // far past the bottom
    Release({250, 1900});
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-5);
}

TEST_F(PointerEventsTest, NormalizedPositionScrollsToARow) {
    BuildList();
    // Row i of n at the top of the view: 1 - i / n for a list scrolled by row height.
    scroll->SetVerticalNormalizedPosition(1.0f - 3.0f / 7.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 300.0f, 1e-3);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 3.0f / 7.0f, 1e-5);
    Tap(RowPoint(0));
    EXPECT_EQ(clicks[3], 1);
    scroll->SetVerticalNormalizedPosition(1.5f); // clamped
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 700.0f, 1e-3);
}

TEST_F(PointerEventsTest, ShortContentReadsTopAndStaysThere) {
    BuildList();
    content->SetSizeDelta({0, 200});
    Frames(1);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 1.0f);
    scroll->SetVerticalNormalizedPosition(0.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3);
}

TEST_F(PointerEventsTest, InertiaGlidesOnAndSlowsDown) {
    BuildList();
    scroll->inertia = true;
    Press({250, 150});
    for (int i = 1; i <= 5; ++i) Move({250, 150.0f + 20.0f * i});
    Release({250, 250});
    float atRelease = content->anchoredPosition().y;
    float v0 = scroll->velocity().y;
    EXPECT_GT(v0, 0.0f);
    Frames(10);
    EXPECT_GT(content->anchoredPosition().y, atRelease);
    EXPECT_LT(scroll->velocity().y, v0);
    Frames(600);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0.0f);
}

TEST_F(PointerEventsTest, DragEventsCarryThePointerPosition) {
    GameObject* root = NewCanvas()->gameObject();
    auto* item = NewImage("Item", root, {0, 0}, {200, 200});
    auto* rec = item->gameObject()->AddComponent<DragRecorder>();

    Press({100, 100});
    Move({105, 100}); // under the threshold
    EXPECT_TRUE(rec->events.empty());
    Move({130, 100});
    Move({400, 700}); // the drag goes on outside the item
    Release({420, 720});
    EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "drag", "drag", "end"}));
    EXPECT_EQ(rec->positions, (std::vector<Vec2>{{130, 100}, {130, 100}, {400, 700}, {420, 720}}));
    EXPECT_EQ(rec->pressPosition, (Vec2{100, 100}));

    // A cancelled touch still ends the drag.
    rec->events.clear();
    Press({100, 100});
    Move({150, 100});
    input->Enqueue(InputEvent{0, InputEvent::Action::Cancel, {}, InputEvent::Device::Touch});
    Frames(1);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"begin", "drag", "end"}));
}

TEST_F(PointerEventsTest, ButtonRulesAndListeners) {
    GameObject* root = NewCanvas()->gameObject();
    auto* button = NewImage("Button", root, {0, 0}, {200, 200})->gameObject()->AddComponent<Button>();
    std::vector<std::string> calls;
    ListenerId a = button->onClick.AddListener([&] { calls.push_back("a"); });
    button->onClick.AddListener([&] { calls.push_back("b"); });

    Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"}));

    // Pressed on the button, released off it: no click.
    calls.clear();
    Press({100, 100});
    Release({300, 300});
    EXPECT_TRUE(calls.empty());

    EXPECT_TRUE(button->onClick.RemoveListener(a));
    EXPECT_FALSE(button->onClick.RemoveListener(a));
    Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"b"}));

    calls.clear();
    button->interactable = false;
    Tap({100, 100});
    EXPECT_TRUE(calls.empty());
    button->interactable = true;
    root->AddComponent<CanvasGroup>()->interactable = false;
    Tap({100, 100});
    EXPECT_TRUE(calls.empty());
    root->GetComponent<CanvasGroup>()->interactable = true;

    // A listener that replaces the listeners runs only the old set now, the new set next time.
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener([&] {
        calls.push_back("first");
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([&] { calls.push_back("second"); });
    });
    Tap({100, 100});
    Tap({100, 100});
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PointerEventsTest, AThrowingListenerIsLoggedAndTheOthersRun) {
    GameObject* root = NewCanvas()->gameObject();
    auto* button = NewImage("Button", root, {0, 0}, {200, 200})->gameObject()->AddComponent<Button>();
    int after = 0;
    button->onClick.AddListener([] { throw std::runtime_error("boom"); });
    button->onClick.AddListener([&] { ++after; });
    Tap({100, 100});
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "boom"));
}

TEST_F(PointerEventsTest, WhileAFingerIsDownTheMouseSendsNothing) {
    GameObject* root = NewCanvas()->gameObject();
    auto* button = NewImage("Button", root, {0, 0}, {200, 200})->gameObject()->AddComponent<Button>();
    int clicksSeen = 0;
    button->onClick.AddListener([&] { ++clicksSeen; });
    // A touch screen reporting the same tap as a mouse click in the same frames.
    input->Enqueue(InputEvent{0, InputEvent::Action::Press, {100, 100}, InputEvent::Device::Touch});
    input->Enqueue(InputEvent{0, InputEvent::Action::Press, {100, 100}, InputEvent::Device::Mouse});
    Frames(1);
    input->Enqueue(InputEvent{0, InputEvent::Action::Release, {100, 100}, InputEvent::Device::Touch});
    input->Enqueue(InputEvent{0, InputEvent::Action::Release, {100, 100}, InputEvent::Device::Mouse});
    Frames(2);
    EXPECT_EQ(clicksSeen, 1);
}

} // namespace
