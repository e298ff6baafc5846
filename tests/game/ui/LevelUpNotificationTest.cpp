#include "support/EngineFixture.hpp"

#include "engine/core/Vector.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "game/ui/LevelUpNotification.hpp"

#include <cmath>
#include <memory>

using engine::GameObject;
using engine::Vec3;

namespace {

// Frames are 1/60 s: the panel grows in 30 frames, the group in 15, the button in 12.
class LevelUpNotificationTest : public EngineFixture {
protected:
    LevelUpNotificationTest() {
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        panel = GameObject::Create("LevelUpNotice");
        panel->SetActive(false);
        group = GameObject::Create("RewardGroup", panel);
        button = GameObject::Create("RewardButton", panel);
        notice = panel->AddComponent<game::LevelUpNotification>();
        notice->rewardGroupContainer = group;
        notice->rewardButton = button;
    }

    static Vec3 Scale(GameObject* o) { return o->transform().localScale(); }

    void Hide() {
        panel->SetActive(false);
        Frames(1);
    }

    GameObject* panel = nullptr;
    GameObject* group = nullptr;
    GameObject* button = nullptr;
    game::LevelUpNotification* notice = nullptr;
};

const Vec3 kOne{1, 1, 1};
const Vec3 kFlat{1, 0, 1};
const Vec3 kNothing{0, 0, 0};

TEST_F(LevelUpNotificationTest, HidingFlattensPanelAndGroupAndShrinksTheButton) {
    panel->SetActive(true);
    Frames(60);
    Hide();
    EXPECT_EQ(Scale(panel), kFlat);
    EXPECT_EQ(Scale(group), kFlat);
    EXPECT_EQ(Scale(button), kNothing);
}

TEST_F(LevelUpNotificationTest, ShowingGrowsPanelThenGroupThenButton) {
    // As a hidden notice is left: flattened.
    panel->transform().SetLocalScale(kFlat);
    group->transform().SetLocalScale(kFlat);
    button->transform().SetLocalScale(kNothing);
    panel->SetActive(true);

    Frames(15); // half of the panel's 0.5 s, without easing
    EXPECT_NEAR(Scale(panel).y, 0.5f, 1e-3f);
    EXPECT_EQ(Scale(group), kFlat) << "the group waits for the panel";
    Frames(15);
    EXPECT_EQ(Scale(panel), kOne);
    EXPECT_EQ(Scale(group), kFlat);

    Frames(8); // a little over half of the group's 0.25 s, eased out (sine)
    float t = 8.0f / 15.0f;
    EXPECT_NEAR(Scale(group).y, std::sin(t * 3.14159265f / 2.0f), 0.02f);
    EXPECT_GT(Scale(group).y, t + 0.1f) << "ease-out runs ahead of linear";
    EXPECT_EQ(Scale(button), kNothing);
    Frames(7);
    EXPECT_EQ(Scale(group), kOne);
    EXPECT_EQ(Scale(button), kNothing);

    Frames(6); // half of the button's 0.2 s, without easing
    EXPECT_NEAR(Scale(button).x, 0.5f, 1e-3f);
    Frames(6);
    EXPECT_EQ(Scale(button), kOne);
}

TEST_F(LevelUpNotificationTest, HiddenMidGrowthTheNextShowingStartsFromNothing) {
    panel->SetActive(true);
    Frames(60);
    Hide();
    panel->SetActive(true);
    Frames(10);
    Hide();
    Frames(60); // the interrupted chain must not go on growing the hidden notice
    EXPECT_EQ(Scale(panel), kFlat);
    EXPECT_EQ(Scale(group), kFlat);
    EXPECT_EQ(Scale(button), kNothing);

    panel->SetActive(true);
    Frames(15);
    EXPECT_NEAR(Scale(panel).y, 0.5f, 1e-3f);
}

} // namespace
