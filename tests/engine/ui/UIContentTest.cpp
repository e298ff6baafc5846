// UI and audio components as content files name them.

#include "UIFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Find.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "support/TempFolder.hpp"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace uicontent {
// A scene component whose action a button calls.
class ClickCounter : public engine::Component {
public:
    void Count() { ++count; }
    void Add(int n) { count += n; }
    // Public so that the test can read the total after the click.
    int count = 0;
};
} // namespace uicontent

// The scene names this type without its namespace, as "ClickCounter", and its onClick entries find
// the methods by the action names given here.
DAYLILY_COMPONENT(uicontent::ClickCounter) {
    d.Action("Count", &uicontent::ClickCounter::Count);
    // Takes an int, which the scene supplies as "argument".
    d.Action("Add", &uicontent::ClickCounter::Add);
}

using namespace engine;

namespace {

// Gives each test a temporary project with one sound and a place for a scene, and points the asset
// lookup at it.
class UIContentTest : public UIFixture {
protected:
    UIContentTest() {
        // Opening a file for writing does not make its folders, so they must exist before the
        // sound and the scene are written.
        std::filesystem::create_directories(root / "content" / "scenes");
        std::filesystem::create_directories(root / "assets" / "Sounds");
        WriteWav(root / "assets" / "Sounds" / "click.wav", 8000, 2000); // 0.25 s
        Assets::SetRoots(root / "assets", root / "content");
    }
    // The roots are static and outlive the test. This body runs before the folder member is
    // destroyed, so the lookup never points at a folder that is already gone.
    ~UIContentTest() override { Assets::SetRoots({}, {}); }

    // Writes a silent mono 16-bit PCM file: a 44-byte header and then two bytes per frame.
    static void WriteWav(const std::filesystem::path& file, uint32_t rate, uint32_t frames) {
        std::vector<uint8_t> b;
        // Copies exactly four characters, which is why the "fmt " tag needs its trailing space.
        auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
        auto u32 = [&](uint32_t v) {
            // Lowest byte first, as WAV requires, whatever the byte order of the machine.
            for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
        };
        auto u16 = [&](uint16_t v) {
            b.push_back(static_cast<uint8_t>(v));
            b.push_back(static_cast<uint8_t>(v >> 8));
        };
        tag("RIFF");
        // Counts the bytes that follow this field: 36 of header plus the samples, so 4036 for 2000
        // frames.
        u32(36 + frames * 2);
        tag("WAVE");
        tag("fmt ");
        u32(16);
        u16(1);
        u16(1);
        u32(rate);
        // Bytes per second: one channel of two-byte samples, so 16000 at a rate of 8000.
        u32(rate * 2);
        u16(2);
        u16(16);
        tag("data");
        u32(frames * 2);
        // Zero is silence in signed 16-bit samples.
        b.resize(b.size() + frames * 2, 0);
        std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(b.data()),
                                                    static_cast<std::streamsize>(b.size()));
    }

    // Writes the JSON as a scene file, builds it into the running engine and returns the errors as
    // text, so that a failed check can print them.
    std::vector<std::string> Build(const std::string& sceneJson) {
        // The temporary stream is closed by the end of this statement, before the loader reads the
        // file.
        std::ofstream(root / "content" / "scenes" / "Test.scene.json") << sceneJson;
        std::vector<std::string> out;
        for (const ContentError& e : ContentLoader::BuildSceneFile(root / "content", "scenes/Test.scene.json"))
            out.push_back(e.ToString());
        return out;
    }

    // Must stay above root, which is initialised from it; members are set up in the order they are
    // declared.
    const TempFolder folder{"ui-content"};
    const std::filesystem::path root = folder.path();
};

TEST_F(UIContentTest, ASceneBuildsWorkingUI) {
    // Some references point forward: the name field's textComponent is a child of the field's own
    // object. They can only be resolved once the objects they name exist.
    auto errors = Build(R"({"objects": [
      {"name": "Counter", "components": [{"type": "ClickCounter"}]},
      {"name": "Speaker", "components": [
        {"type": "AudioSource", "clip": "Sounds/click", "volume": 0.5, "loop": true, "playOnAwake": false}]},
      {"name": "Canvas", "components": [{"type": "Canvas", "sortingOrder": 3}], "children": [
        {"name": "Popup", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
           "anchoredPosition": [100, 100], "sizeDelta": [400, 200]},
          {"type": "CanvasGroup", "alpha": 0.5},
          {"type": "Image", "color": "#ff000080", "imageType": "Sliced"},
          {"type": "Button", "interactable": true, "onClick": [
            {"object": "Counter", "component": "ClickCounter", "action": "Count"},
            {"object": "Counter", "component": "ClickCounter", "action": "Add", "argument": 10}]}],
         "children": [
          {"name": "Message", "components": [
            {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
            {"type": "Text", "text": "SOUND: \nON", "fontSize": 40, "alignment": "MiddleCenter",
             "richText": false, "raycastTarget": false}]}]},
        {"name": "Settings", "position": [300, 700], "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [0, 0], "sizeDelta": [600, 40]},
          {"type": "Image"},
          {"type": "Slider", "minValue": 0, "maxValue": 6, "wholeNumbers": true, "value": 2.6}]},
        {"name": "Name", "components": [
          {"type": "RectTransform"}, {"type": "Image"},
          {"type": "InputField", "characterLimit": 3, "text": "Frogger", "textComponent": "Canvas/Name/Text"}],
         "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
        {"name": "List", "components": [
          {"type": "RectTransform"}, {"type": "RectMask2D"},
          {"type": "ScrollRect", "content": "Canvas/List/Content", "horizontal": false, "movementType": "Clamped"}],
         "children": [{"name": "Content", "components": [
           {"type": "RectTransform", "sizeDelta": [100, 400]},
           {"type": "VerticalLayoutGroup", "padding": {"top": 5}, "spacing": 2, "childAlignment": "UpperCenter"},
           {"type": "ContentSizeFitter", "verticalFit": "PreferredSize"}]}]}]}
    ]})");
    // Stops here on any error, because the lines below use the objects they look up without
    // checking each one.
    ASSERT_TRUE(errors.empty()) << testing::PrintToString(errors);

    auto* speaker = FindObjectByName("Speaker")->GetComponent<AudioSource>();
    ASSERT_TRUE(speaker->clip());
    // 2000 frames at 8000 per second.
    EXPECT_FLOAT_EQ(speaker->length(), 0.25f);
    EXPECT_EQ(speaker->clip()->assetPath(), "Sounds/click");
    EXPECT_TRUE(speaker->loop);
    EXPECT_FLOAT_EQ(speaker->volume, 0.5f);
    EXPECT_EQ(speaker->TypeName(), "AudioSource");

    GameObject* popup = FindObjectByName("Canvas/Popup");
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->GetComponent<Image>()->type, ImageType::Sliced);
    // The hex alpha 80 is 128 of 255. The CanvasGroup's own alpha of 0.5 is not multiplied into
    // the image's colour.
    EXPECT_FLOAT_EQ(popup->GetComponent<Image>()->color.a, 128.0f / 255.0f);
    auto* message = popup->FindChild("Message")->GetComponent<Text>();
    // The raw string leaves the backslash and n for the JSON parser, which turns them into a real
    // line feed.
    EXPECT_EQ(message->text, "SOUND: \nON");
    EXPECT_EQ(message->alignment, TextAnchor::MiddleCenter);
    EXPECT_FALSE(message->richText);

    // The click runs the content's two actions; a listener removed by code leaves them.
    auto* button = popup->GetComponent<Button>();
    button->onClick.RemoveAllListeners();
    // The popup covers (100, 100) to (500, 300), so this point is inside it. The message stretches
    // over the whole popup, but with raycastTarget off it lets the press through to the button.
    Tap({150, 150});
    // The actions add 1 and 10, so a total of 11 shows that both ran and that the argument
    // arrived.
    EXPECT_EQ(FindObjectByName("Counter")->GetComponent<uicontent::ClickCounter>()->count, 11);

    auto* slider = FindObjectByName("Canvas/Settings")->GetComponent<Slider>();
    EXPECT_FLOAT_EQ(slider->value(), 3.0f); // 2.6 made whole
    // Placed by its Transform's "position" (local to the canvas' centre): that is its place.
    EXPECT_EQ(slider->transform().localPosition().XY(), (Vec2{300, 700}));
    // The anchors are at the canvas' bottom left corner, so half of the 1080 by 1920 canvas is
    // added to the centre-based position, giving (840, 1660).
    EXPECT_EQ(slider->rectTransform()->anchoredPosition(), (Vec2{300 + 540, 700 + 960}));

    auto* field = FindObjectByName("Canvas/Name")->GetComponent<InputField>();
    // The limit of 3 also applies to text set by content, and the label shows the shortened text.
    EXPECT_EQ(field->text(), "Fro");
    EXPECT_EQ(field->textComponent->text, "Fro");

    auto* list = FindObjectByName("Canvas/List")->GetComponent<ScrollRect>();
    ASSERT_TRUE(list->content);
    EXPECT_FALSE(list->horizontal);
    auto* rows = list->content->gameObject()->GetComponent<VerticalLayoutGroup>();
    ASSERT_TRUE(rows);
    EXPECT_FLOAT_EQ(rows->padding.top, 5.0f);
    EXPECT_EQ(rows->childAlignment, TextAnchor::UpperCenter);
    // Runs the layout at once, so the fitted size can be read without playing a frame.
    ui->LayoutNow();
    // The fitter replaces the height of 400 from the scene with the top padding of 5; the spacing
    // of 2 adds nothing without rows.
    EXPECT_FLOAT_EQ(list->content->rect().height, 5.0f); // fitted: padding only, no rows yet
}

} // namespace
