// The interface templates as the game places them: their references point at
// the right parts, and the pieces work together once loaded from content.

#include "engine/content/ContentFixture.hpp"

#include "engine/content/Assets.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Animator.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/ui/GreetingsPopUpManager.hpp"
#include "game/ui/LevelUpNotification.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "game/ui/UIManager.hpp"

#include <memory>
#include <string>
#include <vector>

using engine::GameObject;
using engine::Vec3;

namespace {

class UiTemplatesTest : public ContentFixture {
protected:
    UiTemplatesTest() {
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        engine::PlayerPrefs::DeleteAll();
    }
    ~UiTemplatesTest() override { engine::PlayerPrefs::DeleteAll(); }

    /// Registers and loads scene "Main" holding a copy of each template.
    void LoadScene(std::vector<std::string> templates) {
        engine->RegisterScene("Main", [templates](engine::Scene&) {
            for (const auto& path : templates) {
                auto t = engine::Assets::Load<engine::Template>(path);
                ASSERT_NE(t, nullptr) << path;
                engine::Instantiate(*t);
            }
        });
        engine->LoadScene("Main");
    }
};

TEST_F(UiTemplatesTest, PopupShowsTheErrorAndItsButtonClosesIt) {
    LoadScene({"templates/ui/Popup"});
    game::UIManager* ui = game::UIManager::Instance();
    ASSERT_NE(ui, nullptr);
    Frames(1);
    EXPECT_FALSE(ui->IsPopupOpen());

    int closed = 0;
    ui->ShowError("Internet connection error. Please restart the game.", [&] { ++closed; });
    GameObject* root = ui->gameObject();
    EXPECT_TRUE(root->FindChild("Popup")->activeInHierarchy());
    EXPECT_EQ(root->FindChild("Popup/Window/Message")->GetComponent<engine::Text>()->text,
              "Error: Internet connection error. Please restart the game.");
    Frames(1);
    root->FindChild("Popup/Window/CloseButton")->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(root->FindChild("Popup")->activeInHierarchy());
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

TEST_F(UiTemplatesTest, LilypadCoverReloadsOnceAndUncoveringLeavesNothingOnScreen) {
    LoadScene({"templates/ui/LoadingScreen"});
    Frames(1);
    game::LoadingScreenManager* manager = game::LoadingScreenManager::Instance();
    ASSERT_NE(manager, nullptr);
    GameObject* overlay = manager->loadingScreen.Get();
    engine::Animator* transition = manager->lilypadTransition.Get();
    ASSERT_NE(overlay, nullptr);
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(overlay->activeInHierarchy()) << "start-up begins covered";

    manager->HideLoadingScreen();
    Frames(40);
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_TRUE(transition->finished());
    EXPECT_EQ(transition->transform().localScale().x, 0.0f) << "the uncovered transition leaves nothing behind";

    int loads = engine->SceneLoadCount();
    transition->Play("Lilypad_appear_gameover");
    EXPECT_EQ(transition->transform().localScale(), Vec3::One());
    Frames(120);
    EXPECT_EQ(engine->SceneLoadCount(), loads + 1);
    EXPECT_EQ(game::LoadingScreenManager::Instance(), manager);
    EXPECT_EQ(engine::FindObjectsOfType<game::LoadingScreenManager>(true).size(), 1u);
}

TEST_F(UiTemplatesTest, GreetingAppearsAfterTwoSecondsAndItsButtonDismissesIt) {
    LoadScene({"templates/ui/GreetingPopup"});
    auto* greeting = engine::FindObjectOfType<game::GreetingsPopUpManager>(true);
    ASSERT_NE(greeting, nullptr);
    Frames(125);
    GameObject* popup = greeting->popUp.Get();
    ASSERT_TRUE(popup && popup->activeInHierarchy());

    popup->FindChild("Window/Button")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(greeting->animatorPopup->currentState(), "GreetingsAway");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("current_number", 0), greeting->target_number);
    Frames(40);
    EXPECT_LT(popup->transform().localPosition().y, -1900.0f) << "taken off the screen";

    engine->ReloadScene();
    Frames(1);
    EXPECT_EQ(engine::FindObjectOfType<game::GreetingsPopUpManager>(true), nullptr);
}

TEST_F(UiTemplatesTest, LevelUpNoticeGrowsItsPartsWhenShown) {
    LoadScene({"templates/ui/LevelUpNotice"});
    auto* notice = engine::FindObjectOfType<game::LevelUpNotification>(true);
    ASSERT_NE(notice, nullptr);
    for (auto* ref : {&notice->rewRubies, &notice->rewCoins, &notice->rewSkin, &notice->rewCostume, &notice->rewTrail})
        EXPECT_TRUE(*ref);
    EXPECT_TRUE(notice->rubiesAmount && notice->coinsAmount);
    EXPECT_EQ(notice->rewardButton->transform().localScale(), (Vec3{0, 0, 0}));

    notice->gameObject()->SetActive(true);
    Frames(60);
    EXPECT_EQ(notice->transform().localScale(), Vec3::One());
    EXPECT_EQ(notice->rewardGroupContainer->transform().localScale(), Vec3::One());
    EXPECT_EQ(notice->rewardButton->transform().localScale(), Vec3::One());
}

} // namespace
