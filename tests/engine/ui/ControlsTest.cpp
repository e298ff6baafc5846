/*
 * Drives sliders and an input field with simulated presses, drags, typed text and keys, and checks
 * both their values and the notifications they send. The slider fixture builds its control by
 * hand, on a canvas of its own or inside a given parent; the input field is built before each
 * test. Listeners append each notification to a vector, so the tests can compare exact sequences
 * and see when a call was rightly left out. A frame is run after building or setting a value where
 * the next pointer position depends on the layout.
 */
#include "UIFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

class SliderTest : public UIFixture {
protected:
    // A 600 px track from x = 100 to 700 at y = 500..540, with a 40 px handle.
    void Build(float min, float max, bool whole, GameObject* parent = nullptr) {
        // The scroll view test passes the scrolled content as the parent; without one the slider
        // gets its own canvas.
        GameObject* root = parent ? parent : NewCanvas()->gameObject();
        auto* track = NewImage("Slider", root, {100, 500}, {600, 40});
        slider = track->gameObject()->AddComponent<Slider>();
        auto* area = NewElement("HandleArea", track->gameObject(), {0, 0}, {0, 0});
        // Anchors at opposite corners with a size of zero make the area cover the whole track, so
        // a handle anchor of 0 to 1 runs from the track's left end to its right.
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        auto* handle = NewImage("Handle", area->gameObject(), {0, 0}, {40, 0})->rectTransform();
        handle->SetPivot({0.5f, 0.5f});
        // Anchored to the left edge over the full height: the width stays 40 px, and the zero
        // height means exactly the track's height. The slider moves the handle through its x
        // anchors.
        handle->SetAnchorMin({0, 0});
        handle->SetAnchorMax({0, 1});
        handle->SetAnchoredPosition({0, 0});
        auto* fill = NewImage("Fill", track->gameObject(), {0, 0}, {0, 0})->rectTransform();
        fill->SetAnchoredPosition({0, 0});
        slider->fillRect = fill;
        slider->handleRect = handle;
        slider->minValue = min;
        slider->maxValue = max;
        slider->wholeNumbers = whole;
        slider->onValueChanged.AddListener([this](float v) { changes.push_back(v); });
    }
    Slider* slider = nullptr;
    std::vector<float> changes;
};

TEST_F(SliderTest, ValuesAreClampedAndRoundedToWholeNumbers) {
    Build(0, 6, true);
    struct Case {
        float set;
        float expect;
    };
    // Halves go to the even neighbour, so 2.5 becomes 2 but 3.5 becomes 4. Values outside the
    // range are clamped, -3 to 0 and 9 to 6.
    for (Case c : {Case{2.4f, 2}, Case{2.5f, 2}, Case{3.5f, 4}, Case{-3, 0}, Case{9, 6}, Case{6, 6}}) {
        slider->SetValue(c.set);
        EXPECT_FLOAT_EQ(slider->value(), c.expect) << c.set;
    }
    // 2.4 -> 2 (changed), 2.5 -> 2 (same: no call), 4, 0, 6, 6 (same).
    EXPECT_EQ(changes, (std::vector<float>{2, 4, 0, 6}));
    slider->SetValueWithoutNotify(1);
    EXPECT_EQ(changes.size(), 4u);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 1.0f / 6.0f);
}

TEST_F(SliderTest, PressAndDragMoveTheValueAndTheVisuals) {
    Build(0, 4, true);
    Press({100 + 600 * 0.76f, 520}); // 3.04 -> 3
    EXPECT_FLOAT_EQ(slider->value(), 3.0f);
    Move({100 + 600 * 0.26f, 525}); // 1.04 -> 1; no threshold for sliders
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    // The pointer is far off the track, but the drag begun on the slider goes on and the value
    // stops at the minimum. Releasing at the same place adds no further change.
    Move({-500, 525}); // past the start: 0
    Release({-500, 525});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_EQ(changes, (std::vector<float>{3, 1, 0}));

    // 2 of 0..4 is 0.5, which becomes the fill's right anchor and the handle's anchor: 100 + 0.5 *
    // 600 = 400 px.
    slider->SetValue(2);
    Frames(1);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax().x, 0.5f);
    EXPECT_FLOAT_EQ(slider->handleRect->anchorMin().x, 0.5f);
    EXPECT_NEAR(slider->handleRect->transform().position().x, 400.0f, 1e-3); // the track's middle
}

TEST_F(SliderTest, PressOnTheHandleDoesNotJump) {
    Build(0, 1, false);
    slider->SetValue(0.5f);
    Frames(1);
    // At 0.5 the handle's centre is at 400 and it spans 380 to 420. The press keeps its 10 px
    // offset, so the move to 470 puts the centre at 460: (460 - 100) / 600 = 0.6.
    Press({410, 520}); // 10 px right of the handle's centre, on the handle
    EXPECT_FLOAT_EQ(slider->value(), 0.5f);
    Move({470, 520}); // 60 px right: a tenth of the track
    EXPECT_NEAR(slider->value(), 0.6f, 1e-5);
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
    Build(0, 4, true);
    slider->interactable = false;
    // On a working slider this tap would give (650 - 100) / 600 * 4 = 3.67, rounded to 4.
    Tap({650, 520});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(changes.empty());
}

TEST_F(SliderTest, DraggingASliderInAScrollViewMovesTheSliderNotTheList) {
    // A full-screen scroll view whose content, twice the screen's height, holds the slider.
    GameObject* root = NewCanvas()->gameObject();
    auto* view = NewImage("View", root, {0, 0}, {1080, 1920});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    auto* content = NewElement("Content", view->gameObject(), {0, 0}, {1080, 3840});
    scroll->content = content;
    // Without inertia the content stays where the drag leaves it, so its position can be compared
    // exactly with the distance dragged.
    scroll->inertia = false;
    Build(0, 4, true, content->gameObject());
    Frames(1);
    Press({150, 520});
    // Sideways this gives (400 - 100) / 600 * 4 = 2. The drag also rises 180 px, which the list
    // would follow if it took the drag.
    Move({400, 700});
    Release({400, 700});
    EXPECT_FLOAT_EQ(slider->value(), 2.0f);
    EXPECT_NEAR(content->anchoredPosition().y, 0.0f, 1e-3);
    // The same drag off the slider scrolls.
    Press({900, 900});
    Move({900, 700});
    Release({900, 700});
    EXPECT_NEAR(content->anchoredPosition().y, -200.0f, 1e-3);
}

class InputFieldTest : public UIFixture {
protected:
    void SetUp() override {
        GameObject* root = NewCanvas()->gameObject();
        auto* box = NewImage("NameField", root, {100, 100}, {600, 100});
        field = box->gameObject()->AddComponent<InputField>();
        shown = NewElement("Text", box->gameObject(), {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        hint = NewElement("Placeholder", box->gameObject(), {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        hint->text = "Enter a name";
        field->textComponent = shown;
        field->placeholder = hint;
        // The limit counts characters, not bytes: the accented letter in the typing test takes two
        // bytes but one place.
        field->characterLimit = 5;
        field->onValueChanged.AddListener([this](std::string s) { changes.push_back(s); });
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        // Something to press outside the field, so that the edit can be ended by a tap.
        NewImage("Elsewhere", root, {100, 800}, {100, 100});
        Frames(1);
    }
    InputField* field = nullptr;
    Text* shown = nullptr;
    Text* hint = nullptr;
    std::vector<std::string> changes, ends;
};

TEST_F(InputFieldTest, TypingGoesToTheFocusedFieldWithinTheLimit) {
    // Text typed without focus is dropped, not kept for later: it must not turn up after the tap
    // below either.
    Input::FeedText("ab");
    Frames(1);
    EXPECT_EQ(field->text(), ""); // no focus yet
    EXPECT_FALSE(ui->WantsTextInput());

    Tap({200, 150});
    EXPECT_TRUE(field->isFocused());
    EXPECT_TRUE(ui->WantsTextInput());
    // The two hex escapes are one UTF-8 character. A hex escape takes in every hex digit after it,
    // so a letter from a to f could not follow directly; g ends it.
    Input::FeedText("Fr\xC3\xB6g\n");
    // The field already holds four characters, so only the g fits. The two feeds arrive in one
    // frame but are reported as two changes.
    Input::FeedText("gy!");
    Frames(1);
    EXPECT_EQ(field->text(), "Fr\xC3\xB6gg"); // five characters; the line feed is not taken
    EXPECT_EQ(shown->text, field->text());
    EXPECT_FALSE(hint->enabled());
    // Two presses in one frame remove one character each, and each sends its own notification.
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyDown(KeyCode::Backspace);
    Frames(1);
    EXPECT_EQ(field->text(), "Fr\xC3\xB6");
    EXPECT_EQ(changes, (std::vector<std::string>{"Fr\xC3\xB6g", "Fr\xC3\xB6gg", "Fr\xC3\xB6g", "Fr\xC3\xB6"}));
    Input::FeedKeyDown(KeyCode::Return);
    Frames(1);
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"Fr\xC3\xB6"}));
}

TEST_F(InputFieldTest, PressElsewhereEndsTheEditAndMarkupShowsAsTyped) {
    Tap({200, 150});
    Input::FeedText("<b>");
    Frames(1);
    // With rich text on, the typed tag would be read as markup and vanish from view.
    EXPECT_FALSE(shown->richText);
    EXPECT_EQ(shown->text, "<b>");
    Tap({150, 850});
    EXPECT_FALSE(field->isFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"<b>"}));
    field->SetText("");
    Frames(1);
    EXPECT_TRUE(hint->enabled());
}

TEST_F(InputFieldTest, SetTextKeepsTheLimitAndNotifiesOnChange) {
    field->SetText("Frogger");
    EXPECT_EQ(field->text(), "Frogg");
    // The same text as the one already cut to the limit, so no second notification may follow.
    field->SetText("Frogg");
    EXPECT_EQ(changes, (std::vector<std::string>{"Frogg"}));
    field->interactable = false;
    Tap({200, 150});
    EXPECT_FALSE(field->isFocused());
}

} // namespace
