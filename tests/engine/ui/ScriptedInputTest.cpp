// Input script lines that name interface objects and keys, played through the
// input and UI systems as a headless run plays them.

#include "UIFixture.hpp"

#include "engine/input/Input.hpp"
#include "engine/input/InputScript.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

#include <string>
#include <vector>

using namespace engine;

namespace {

class ScriptedInputTest : public UIFixture {
protected:
    // Canvas/Menu holds a button, a slider (a 600 px track from x = 100) and
    // a name field; Canvas/Covered is a button under Cover, an image on a
    // later canvas.
    void SetUp() override {
        GameObject* canvas = NewCanvas()->gameObject();
        GameObject* menu = NewElement("Menu", canvas, {0, 0}, {1080, 1920})->gameObject();
        play = AddButton("Play", menu, {100, 1500});
        covered = AddButton("Covered", canvas, {600, 1500});
        NewImage("Cover", NewCanvas("Overlay", 5)->gameObject(), {550, 1450}, {300, 300});

        auto* track = NewImage("Volume", menu, {100, 1000}, {600, 40});
        slider = track->gameObject()->AddComponent<Slider>();
        auto* area = NewElement("HandleArea", track->gameObject(), {0, 0}, {0, 0});
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        auto* handle = NewImage("Handle", area->gameObject(), {0, 0}, {40, 0})->rectTransform();
        handle->SetAnchorMin({0, 0});
        handle->SetAnchorMax({0, 1});
        slider->handleRect = handle;
        slider->maxValue = 10;

        auto* box = NewImage("Name", menu, {100, 500}, {600, 100});
        field = box->gameObject()->AddComponent<InputField>();
        field->textComponent = NewElement("Text", box->gameObject(), {0, 0}, {600, 100})->gameObject()->AddComponent<Text>();
        field->onEndEdit.AddListener([this](std::string s) { ends.push_back(s); });
        Frames(1);
    }

    Button* AddButton(const std::string& name, GameObject* parent, Vec2 at) {
        auto* button = NewImage(name, parent, at, {200, 100})->gameObject()->AddComponent<Button>();
        button->onClick.AddListener([this, name] { clicks.push_back(name); });
        return button;
    }

    // Plays the script from the next frame on (its frame 0 is the next frame).
    void Play(const std::string& text, int frames) {
        std::string error;
        auto script = InputScript::Parse(text, "test.input", error);
        ASSERT_TRUE(script) << error;
        std::vector<InputEvent> shifted = script->events();
        for (InputEvent& e : shifted) e.frame += engine->time().frameCount;
        input->Play(InputScript(shifted));
        Frames(frames);
    }

    Button* play = nullptr;
    Button* covered = nullptr;
    Slider* slider = nullptr;
    InputField* field = nullptr;
    std::vector<std::string> clicks, ends;
};

TEST_F(ScriptedInputTest, TapClicksAButtonAndSetsASliderAtTheirCentres) {
    Play("0 tap Canvas/Menu/Play\n"
         "5 tap Canvas/Menu/Volume\n",
         8);
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
    EXPECT_FLOAT_EQ(slider->value(), 5.0f); // the middle of the track
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front();
}

TEST_F(ScriptedInputTest, ATapGoesDownOnOneFrameAndUpOnTheNext) {
    std::vector<TouchPhase> phases;
    std::string error;
    input->Play(*InputScript::Parse("2 tap Canvas/Menu/Play", "t", error));
    for (int i = 0; i < 5; ++i) {
        Frames(1);
        if (Input::touchCount() > 0) phases.push_back(Input::GetTouch(0).phase);
    }
    EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended}));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
}

TEST_F(ScriptedInputTest, AHiddenOrCoveredButtonIsNotClicked) {
    Play("0 tap Canvas/Covered\n", 3);
    EXPECT_TRUE(clicks.empty()); // the cover on the later canvas took the press

    play->gameObject()->SetActive(false);
    Play("0 tap Canvas/Menu/Play\n", 3);
    EXPECT_TRUE(clicks.empty());
    EXPECT_TRUE(log.Messages().empty()) << log.Messages().front(); // hidden is not missing
}

TEST_F(ScriptedInputTest, APathThatNamesNothingWarnsOnceAndTheRunGoesOn) {
    Play("0 tap Canvas/Menu/Missing\n"
         "3 tap Canvas/Menu/Play\n",
         6);
    EXPECT_EQ(log.Count("Canvas/Menu/Missing"), 1) << testing::PrintToString(log.Messages());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "tap Canvas/Menu/Missing"));
    EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));

    log.Clear();
    GameObject::Create("Plain"); // an object, but not on a canvas
    Play("0 tap Plain\n", 2);
    EXPECT_EQ(log.Count("tap Plain"), 1) << testing::PrintToString(log.Messages());
}

TEST_F(ScriptedInputTest, TextAndKeysGoToTheFocusedField) {
    Play("0 text Frog\n"        // no field has the focus yet: dropped
         "2 tap Canvas/Menu/Name\n"
         "4 text Sir Frog  \n"  // the rest of the line, spaces included
         "5 key backspace\n"
         "5 key backspace\n"
         "6 key return\n",
         8);
    EXPECT_EQ(ends, (std::vector<std::string>{"Sir Frog"}));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(ScriptedInputTest, AKeyIsDownForTheFrameItIsPressedOn) {
    std::vector<int64_t> spaceFrames;
    std::string error;
    input->Play(*InputScript::Parse("3 key space\n4 key escape\n6 key space", "t", error));
    for (int i = 0; i < 8; ++i) {
        Frames(1);
        if (Input::GetKeyDown(KeyCode::Space)) spaceFrames.push_back(engine->time().frameCount - 1);
    }
    EXPECT_EQ(spaceFrames, (std::vector<int64_t>{3, 6}));
}

TEST_F(ScriptedInputTest, TheWindowsKeysAndTextArriveAsTheScriptsDo) {
    Input::FeedKeyDown(KeyCode::Space);
    Frames(1);
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
    Input::FeedKeyDown(KeyCode::Space, true); // held: the system repeats it
    Frames(1);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));

    field->ActivateInputField();
    Input::FeedText("ab");
    Input::FeedKeyDown(KeyCode::Backspace);
    Input::FeedKeyDown(KeyCode::Backspace, true); // a held backspace keeps removing
    Input::FeedText("c");
    Frames(1);
    EXPECT_EQ(field->text(), "c");
}

} // namespace
