/*
 * Loads the settings template from content and uses it as a player would, with no wiring done in
 * code. One test validates the file alone; the other instantiates it and walks through opening,
 * switching, sliding, closing and reopening in a single sequence. The steps build on one another,
 * as the stored keys and the panel's state carry over from each to the next.
 */
#include "engine/content/ContentFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ContentLoader.hpp"
#include "engine/core/Template.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/settings/PrefsFile.hpp"

using engine::GameObject;
using engine::PlayerPrefs;

namespace {

// The settings template as the scene places it: its buttons, sliders and
// labels are wired to the settings components by the file alone.
class SettingsTemplateTest : public ContentFixture {
protected:
    // Needed for the exit slide, which the long test waits for with Frames().
    SettingsTemplateTest() { engine->AddSystem(std::make_unique<engine::TweenSystem>()); }

    // Gives null when the template can't be loaded, so the test can stop at its first assertion.
    // The instance is kept in root, where Find() starts.
    GameObject* Build() {
        auto tmpl = engine::Assets::Load<engine::Template>("templates/settings/Settings");
        if (!tmpl) return nullptr;
        root = engine::Instantiate(*tmpl);
        return root;
    }
    template <typename T>
    T* Find(const char* path) const {
        // Null stands for a missing path as well as a missing component. Build() must have
        // succeeded first, as root is not checked.
        GameObject* o = root->FindChild(path);
        return o ? o->GetComponent<T>() : nullptr;
    }

    settingstest::PrefsFile prefs;
    GameObject* root = nullptr;
};

TEST_F(SettingsTemplateTest, LoadsWithoutFaults) {
    // Comparing with an empty list, not just its size, makes a failure print the faults.
    EXPECT_EQ(Strings(engine::ContentLoader::Validate(ContentDir(), "templates/settings/Settings.template.json")),
              std::vector<std::string>{});
}

TEST_F(SettingsTemplateTest, ButtonsSlidersAndLabelsAreWired) {
    ASSERT_NE(Build(), nullptr);
    auto* soundLabel = Find<engine::Text>("SettingsPanel/Window/SoundToggle/Label");
    ASSERT_NE(soundLabel, nullptr);
    EXPECT_EQ(soundLabel->text, "SOUND: \nON");
    Find<engine::Button>("SettingsPanel/Window/SoundToggle")->Press(); // pressed while the panel is closed: nothing
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));

    GameObject* panel = root->FindChild("SettingsPanel");
    EXPECT_FALSE(panel->activeSelf());
    Find<engine::Button>("SettingsButton")->Press();
    // Checks the whole parent chain, because an active panel under an inactive parent would still
    // not be shown.
    ASSERT_TRUE(panel->activeInHierarchy());
    // Nothing is stored for the sliders yet, so these are the default positions.
    EXPECT_EQ(Find<engine::Text>("SettingsPanel/Window/DragValue")->text, "1");
    EXPECT_EQ(Find<engine::Text>("SettingsPanel/Window/MaskValue")->text, "Off");

    Find<engine::Button>("SettingsPanel/Window/SoundToggle")->Press();
    Find<engine::Button>("SettingsPanel/Window/MusicToggle")->Press();
    EXPECT_EQ(soundLabel->text, "SOUND: \nOFF");
    EXPECT_EQ(Find<engine::Text>("SettingsPanel/Window/MusicToggle/Label")->text, "MUSIC: \nOFF");
    EXPECT_EQ(prefs.OnDisk("SoundOn"), nlohmann::json(0));
    EXPECT_EQ(prefs.OnDisk("MusicOn"), nlohmann::json(0));

    auto* drag = Find<engine::Slider>("SettingsPanel/Window/DragSlider");
    auto* mask = Find<engine::Slider>("SettingsPanel/Window/MaskSlider");
    EXPECT_EQ(drag->maxValue, 6.0f);
    EXPECT_EQ(mask->maxValue, 4.0f);
    // Position 3 stands for a distance of 1.75 and position 4 for a radius of 2.0, so correct
    // stored values show that the sliders reach the right handlers.
    drag->SetValue(3.0f);
    mask->SetValue(4.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maxDragDistancePlayer"), 1.75f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maskRadiusPlayer"), 2.0f);
    EXPECT_EQ(Find<engine::Text>("SettingsPanel/Window/DragValue")->text, "3");

    GameObject* exit = root->FindChild("SettingsPanel/Window/ExitButton");
    EXPECT_TRUE(exit->activeSelf());
    exit->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(exit->activeSelf());
    // Sixteen frames are the full length of the slide; with fewer the panel would still be active.
    Frames(16);
    EXPECT_FALSE(panel->activeSelf()) << "slid out and switched off";
    Find<engine::Button>("SettingsButton")->Press();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(exit->activeSelf());
}

} // namespace
