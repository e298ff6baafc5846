/*
 * Drives the settings panel from its first opening through slider moves to the slide that closes
 * it. The panel is built inactive, so activating it is what makes the component read the store,
 * place the sliders and write the values back. A slider position is an index into a table of
 * distances or radii, and tests follow it to the label, to the player or the ghost material, and
 * to the preference file. The last tests cover the exit action and the opener, which has to undo a
 * finished slide as well as one still running.
 */
#include "support/EngineFixture.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Material.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/settings/PrefsFile.hpp"
#include "game/settings/SettingsBehavior.hpp"
#include "game/settings/SettingsPanelOpener.hpp"

#include <optional>
#include <string>

using engine::GameObject;
using engine::PlayerPrefs;
using game::SettingsBehavior;

namespace {

// The settings panel (inactive until opened, as in the scene) with its two
// sliders, their labels and the exit button; the frog; the ghosts' material.
class SettingsPanelTest : public EngineFixture {
protected:
    SettingsPanelTest() {
        // The exit slide moves on as Frames() runs the engine, and this is the system that
        // advances it.
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        engine::ConstructionScope scope;
        player = GameObject::Create("Player")->AddComponent<game::PlayerMovement>();
        auto* canvas = GameObject::Create("Canvas");
        panel = GameObject::Create("SettingsPanel", canvas);
        // Switched off before the component is added, so that Open() is its first activation and a
        // test can still seed the store after construction.
        panel->SetActive(false);
        // The limits match the tables: seven drag positions, 0 to 6, and five mask positions, 0 to
        // 4.
        drag = MakeSlider("DragSlider", 6.0f);
        mask = MakeSlider("MaskSlider", 4.0f);
        dragLabel = GameObject::Create("DragValue", panel)->AddComponent<engine::Text>();
        maskLabel = GameObject::Create("MaskValue", panel)->AddComponent<engine::Text>();
        exit = GameObject::Create("Exit", panel)->AddComponent<engine::Button>();
        // Hidden beforehand, so that a visible button after opening can only come from the panel
        // being enabled.
        exit->gameObject()->SetActive(false);
        settings = panel->AddComponent<SettingsBehavior>();
        settings->slider = drag;
        settings->hightlightRadius = mask;
        settings->playermovement = player;
        settings->dragSensValueTxt = dragLabel;
        settings->highRadiusValueTxt = maskLabel;
        settings->exitbutton = exit;
        settings->ghostMaterial = ghost;
    }

    engine::Slider* MakeSlider(const char* name, float max) {
        auto* s = GameObject::Create(name, panel)->AddComponent<engine::Slider>();
        s->minValue = 0.0f;
        s->maxValue = max;
        s->wholeNumbers = true;
        return s;
    }

    // The results are there when this returns; the tests check sliders and labels without running
    // a frame.
    void Open() {
        panel->SetActive(true);
    }

    // Being a member, it opens the store before the constructor body builds the scene.
    settingstest::PrefsFile prefs;
    std::shared_ptr<engine::Material> ghost = std::make_shared<engine::Material>("GhostMask", "Ghost/Mask");
    game::PlayerMovement* player = nullptr;
    GameObject* panel = nullptr;
    engine::Slider* drag = nullptr;
    engine::Slider* mask = nullptr;
    engine::Text* dragLabel = nullptr;
    engine::Text* maskLabel = nullptr;
    engine::Button* exit = nullptr;
    SettingsBehavior* settings = nullptr;
};

// One stored state and what the panel should make of it. An empty optional leaves the key out of
// the store. Position is the slider's index and value the table entry behind it: a stored drag of
// 2.75 opens at position 6 with the label "6".
struct OpenCase {
    const char* name;
    std::optional<float> storedDrag;
    std::optional<float> storedMask;
    float dragPosition;
    float dragValue;
    const char* dragText;
    float maskPosition;
    float maskValue;
    const char* maskText;
};

class SettingsOpenTest : public SettingsPanelTest, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(SettingsOpenTest, FirstOpenPutsSlidersOnTheStoredValuesAndWritesTheTableBack) {
    const OpenCase& c = GetParam();
    if (c.storedDrag) PlayerPrefs::SetFloat("maxDragDistancePlayer", *c.storedDrag);
    if (c.storedMask) PlayerPrefs::SetFloat("maskRadiusPlayer", *c.storedMask);
    Open();
    EXPECT_EQ(drag->value(), c.dragPosition);
    EXPECT_EQ(mask->value(), c.maskPosition);
    EXPECT_EQ(dragLabel->text, c.dragText);
    EXPECT_EQ(maskLabel->text, c.maskText);
    EXPECT_FLOAT_EQ(player->maxDragDistance, c.dragValue);
    // The fallback of -1 is no radius in the table, so a property that was not set fails here
    // instead of passing for 0.
    EXPECT_FLOAT_EQ(ghost->GetFloat("_MaskRadius", -1.0f), c.maskValue);
    // Asserted because the optionals are dereferenced below; an absent key would otherwise be
    // undefined behaviour.
    ASSERT_TRUE(prefs.OnDisk("maxDragDistancePlayer")) << "written back and flushed";
    ASSERT_TRUE(prefs.OnDisk("maskRadiusPlayer"));
    EXPECT_FLOAT_EQ(prefs.OnDisk("maxDragDistancePlayer")->get<float>(), c.dragValue);
    EXPECT_FLOAT_EQ(prefs.OnDisk("maskRadiusPlayer")->get<float>(), c.maskValue);
}

// The defaults are drag position 1 (distance 1.0) and mask position 0 (radius 0, shown as "Off").
// In the last case the stored 0.6 is nearer to 0.75, position 2, than to 0, yet the mask opens at
// 0: an unknown value is not rounded to a neighbour.
INSTANTIATE_TEST_SUITE_P(
    StoredValues, SettingsOpenTest,
    ::testing::Values(OpenCase{"NothingStored", std::nullopt, std::nullopt, 1, 1.0f, "1", 0, 0.0f, "Off"},
                      OpenCase{"TopOfBothTables", 2.75f, 2.0f, 6, 2.75f, "6", 4, 2.0f, "4"},
                      OpenCase{"InsideTheTables", 1.75f, 0.75f, 3, 1.75f, "3", 2, 0.75f, "2"},
                      OpenCase{"BottomOfBothTables", 0.75f, 0.0f, 0, 0.75f, "0", 0, 0.0f, "Off"},
                      // Values no position stands for: the default positions, and their values replace them.
                      OpenCase{"NotInTheTables", 1.2f, 0.6f, 1, 1.0f, "1", 0, 0.0f, "Off"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsPanelTest, NothingIsReadBeforeThePanelFirstOpens) {
    // No position stands for 1.2, so if the panel had read it, it would have been replaced by 1.0.
    PlayerPrefs::SetFloat("maxDragDistancePlayer", 1.2f);
    Frames(2);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maxDragDistancePlayer"), 1.2f);
    EXPECT_FALSE(PlayerPrefs::HasKey("maskRadiusPlayer"));
}

TEST_F(SettingsPanelTest, DragSliderWritesEachPositionsDistance) {
    Open();
    for (int p = 0; p < static_cast<int>(SettingsBehavior::kDragDistances.size()); ++p) {
        SCOPED_TRACE(p);
        const float expected = SettingsBehavior::kDragDistances[static_cast<size_t>(p)];
        drag->SetValue(static_cast<float>(p)); // opened at 1: every step is a change
        EXPECT_FLOAT_EQ(player->maxDragDistance, expected);
        EXPECT_EQ(dragLabel->text, std::to_string(p));
        // Checked inside the loop, so each change has to reach the file by itself, not just the
        // last one.
        ASSERT_TRUE(prefs.OnDisk("maxDragDistancePlayer"));
        EXPECT_FLOAT_EQ(prefs.OnDisk("maxDragDistancePlayer")->get<float>(), expected);
    }
}

TEST_F(SettingsPanelTest, MaskSliderWritesEachPositionsRadius) {
    Open();
    mask->SetValue(4.0f); // opened at 0: start elsewhere so that 0 is a change
    for (int p = 0; p < static_cast<int>(SettingsBehavior::kMaskRadii.size()); ++p) {
        SCOPED_TRACE(p);
        const float expected = SettingsBehavior::kMaskRadii[static_cast<size_t>(p)];
        mask->SetValue(static_cast<float>(p));
        EXPECT_FLOAT_EQ(ghost->GetFloat("_MaskRadius", -1.0f), expected);
        EXPECT_EQ(maskLabel->text, p == 0 ? std::string("Off") : std::to_string(p));
        ASSERT_TRUE(prefs.OnDisk("maskRadiusPlayer"));
        EXPECT_FLOAT_EQ(prefs.OnDisk("maskRadiusPlayer")->get<float>(), expected);
    }
}

TEST_F(SettingsPanelTest, PositionsOutsideTheTablesStoreNothing) {
    Open();
    // The handler is called directly with 7, one past the last drag position. It leaves the label
    // alone too, whereas the mask handler below still updates its label before it ignores the
    // value.
    settings->OnDragDistanceChanged(7.0f);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maxDragDistancePlayer"), 1.0f);
    EXPECT_FLOAT_EQ(player->maxDragDistance, 1.0f);
    EXPECT_EQ(dragLabel->text, "1");

    settings->OnMaskRadiusChanged(5.0f);
    EXPECT_EQ(maskLabel->text, "5") << "only the label changes";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("maskRadiusPlayer", -1.0f), 0.0f);
    EXPECT_FLOAT_EQ(ghost->GetFloat("_MaskRadius", -1.0f), 0.0f);
}

TEST_F(SettingsPanelTest, ExitSlidesThePanelOutThenSwitchesItOff) {
    Open();
    EXPECT_TRUE(exit->gameObject()->activeSelf()) << "shown when the panel is enabled";

    const engine::ComponentInfo* type = engine::ComponentRegistry::Instance().TypeOf(*settings);
    ASSERT_NE(type, nullptr);
    // Found by its registered name, the way content refers to it, so renaming the action fails
    // here even if the method still works.
    const engine::ActionInfo* action = engine::ComponentRegistry::Instance().FindAction(*type, "TurnSettingsOff");
    ASSERT_NE(action, nullptr) << "the exit button's action in content";
    action->invoke(*settings, {});

    EXPECT_FALSE(exit->gameObject()->activeSelf()) << "hidden at once";
    // The slide runs from x 0 to -800. Seven frames leave it short of -400, and nine more, sixteen
    // in total, bring it to the end, where the panel is switched off.
    Frames(7);
    const float halfway = panel->transform().localPosition().x;
    EXPECT_LT(halfway, 0.0f);
    EXPECT_GT(halfway, -400.0f) << "easing in: slow at the start";
    EXPECT_TRUE(panel->activeSelf());
    Frames(9);
    EXPECT_FLOAT_EQ(panel->transform().localPosition().x, -800.0f);
    EXPECT_FALSE(panel->activeSelf());

}

TEST_F(SettingsPanelTest, SettingsButtonBringsThePanelBackEvenMidSlide) {
    // A resting place away from the origin shows that reopening restores the panel's own position,
    // not simply zero.
    panel->transform().SetLocalPosition({0.0f, 40.0f, 0.0f});
    game::SettingsPanelOpener* opener = nullptr;
    {
        engine::ConstructionScope scope;
        opener = GameObject::Create("Settings")->AddComponent<game::SettingsPanelOpener>();
        opener->settingsPanel = panel;
    }

    opener->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(exit->gameObject()->activeSelf());

    settings->TurnSettingsOff(panel);
    // Twenty frames outlast the sixteen of the slide, so the panel is off and displaced when it is
    // reopened.
    Frames(20);
    EXPECT_FALSE(panel->activeSelf());
    opener->OpenSettings();
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0.0f, 40.0f, 0.0f}));
    EXPECT_TRUE(exit->gameObject()->activeSelf()) << "shown again with the panel";

    // Reopened while sliding out: the slide stops and the panel stays.
    settings->TurnSettingsOff(panel);
    Frames(5);
    opener->OpenSettings();
    // Long enough for the interrupted slide to have finished; had it kept running, it would have
    // moved the panel away and switched it off.
    Frames(20);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().localPosition(), (engine::Vec3{0.0f, 40.0f, 0.0f}));
    EXPECT_TRUE(exit->gameObject()->activeSelf());
}

} // namespace
