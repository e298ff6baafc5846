#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/render/Animator.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/ui/GreetingsPopUpManager.hpp"
#include "game/ui/UiTestHelpers.hpp"

using engine::GameObject;
using engine::PlayerPrefs;
using game::GreetingsPopUpManager;

namespace {

constexpr int kTarget = 3;

class GreetingsTest : public EngineFixture {
protected:
    GreetingsTest() {
        PlayerPrefs::DeleteAll();
        engine->RegisterScene("Main", [this](engine::Scene&) {
            auto* root = GameObject::Create("Greeting");
            auto* popup = GameObject::Create("Popup", root);
            popup->SetActive(false);
            auto* animator = popup->AddComponent<engine::Animator>();
            animator->AddState(uitest::State("GreetingsAway", 0.5f));
            auto* manager = root->AddComponent<GreetingsPopUpManager>();
            manager->target_number = kTarget;
            manager->animatorPopup = animator;
            if (withPopup) manager->popUp = popup;
        });
    }
    ~GreetingsTest() override { PlayerPrefs::DeleteAll(); }

    void Load() { engine->LoadScene("Main"); }
    GreetingsPopUpManager* Manager() const { return engine::FindObjectOfType<GreetingsPopUpManager>(true); }
    GameObject* Popup() const {
        GameObject* root = engine->ActiveScene().FindRoot("Greeting");
        return root ? root->FindChild("Popup") : nullptr;
    }

    bool withPopup = true;
};

TEST_F(GreetingsTest, AlreadyDismissedGreetingIsGoneFromTheFirstFrame) {
    PlayerPrefs::SetInt("current_number", kTarget);
    Load();
    Frames(1);
    EXPECT_EQ(engine->ActiveScene().FindRoot("Greeting"), nullptr);
    EXPECT_EQ(Manager(), nullptr);
    Frames(180);
    EXPECT_FALSE(log.Contains("Popup should activate now"));
}

TEST_F(GreetingsTest, ShowsOnceOnTheFirstFrameAfterTwoSeconds) {
    PlayerPrefs::SetInt("current_number", kTarget - 1);
    Load();
    ASSERT_NE(Manager(), nullptr);
    EXPECT_EQ(Manager()->current_number, kTarget - 1);
    Frames(119); // 1.98 s
    EXPECT_FALSE(Popup()->activeSelf());
    EXPECT_FALSE(log.Contains("Popup should activate now"));
    Frames(2); // past 2 s
    EXPECT_TRUE(Popup()->activeSelf());
    EXPECT_TRUE(Manager()->HasActivatedBefore());
    EXPECT_EQ(log.Count("Popup should activate now"), 1);

    // Once per scene load: hiding it by hand does not bring it back.
    Popup()->SetActive(false);
    Frames(120);
    EXPECT_FALSE(Popup()->activeSelf());
    EXPECT_EQ(log.Count("Popup should activate now"), 1);
}

TEST_F(GreetingsTest, DismissedGreetingStaysAwayAfterEveryReload) {
    Load(); // no preference yet: 0 differs from the target
    Frames(125);
    ASSERT_TRUE(Popup()->activeSelf());
    GreetingsPopUpManager* manager = Manager();
    manager->DisablePopup();

    EXPECT_EQ(manager->animatorPopup->currentState(), "GreetingsAway");
    EXPECT_EQ(manager->current_number, kTarget);
    EXPECT_EQ(PlayerPrefs::GetInt("current_number", -1), kTarget);
    float delayAtDismissal = manager->Delay();
    Frames(10);
    EXPECT_EQ(manager->Delay(), delayAtDismissal) << "the per-frame step stops after the dismissal";

    for (int reload = 0; reload < 2; ++reload) {
        engine->ReloadScene();
        Frames(200);
        EXPECT_EQ(engine->ActiveScene().FindRoot("Greeting"), nullptr);
    }
    EXPECT_EQ(log.Count("Popup should activate now"), 1);
}

TEST_F(GreetingsTest, MissingPopupWarnsEveryFrameAfterTwoSeconds) {
    withPopup = false;
    Load();
    Frames(121);
    int before = log.Count("Popup should activate now");
    EXPECT_GE(before, 1);
    Frames(5);
    EXPECT_EQ(log.Count("Popup should activate now"), before + 5);
    EXPECT_EQ(log.Count("Greeting popup object is not assigned."), before + 5);
    EXPECT_FALSE(Manager()->HasActivatedBefore());
    // The information line comes before the warning each time.
    const auto& entries = log.Entries();
    ASSERT_GE(entries.size(), 2u);
    EXPECT_EQ(entries[entries.size() - 2].message, "Popup should activate now");
    EXPECT_EQ(entries.back().level, engine::LogLevel::Warning);
}

} // namespace
