// The featured page's carousel (wrapping both ways, its page dots), the notice
// queue, and the slide-in of a panel each time it is shown.

#include "../../support/EngineFixture.hpp"

#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/ui/AppearAnimation.hpp"
#include "game/store/FeatureStorePage.hpp"
#include "game/ui/NotificationManager.hpp"

#include <gtest/gtest.h>

namespace {

class StoreScreenPiecesTest : public EngineFixture {
protected:
    StoreScreenPiecesTest() { engine->AddSystem(std::make_unique<engine::TweenSystem>()); }
};

TEST_F(StoreScreenPiecesTest, TheCarouselWrapsAndMarksTheShownPagesDot) {
    for (int maxPage : {1, 2}) {
        SCOPED_TRACE(maxPage);
        engine::GameObject* root = engine::GameObject::Create("Featured");
        root->SetActive(false);
        auto* page = root->AddComponent<game::FeatureStorePage>();
        page->maxPageIndex = maxPage;
        engine::GameObject* bundles[3] = {engine::GameObject::Create("Welcome", root),
                                          engine::GameObject::Create("Supreme", root),
                                          engine::GameObject::Create("Furniture", root)};
        page->bundle_welcome_2025 = bundles[0];
        page->bundle_supreme_currency = bundles[1];
        page->bundle_furniture_pack_01 = bundles[2];
        page->current = std::make_shared<engine::Sprite>();
        page->notcurrent = std::make_shared<engine::Sprite>();
        for (int i = 0; i < 3; ++i)
            page->pageVisual.push_back(engine::GameObject::Create("Dot", root)->AddComponent<engine::Image>());
        root->SetActive(true);
        Frames(1);

        auto shown = [&] {
            int n = -1;
            for (int i = 0; i < 3; ++i)
                if (bundles[i]->activeSelf()) n = n == -1 ? i : 9;
            return n;
        };
        auto marked = [&] {
            int n = -1;
            for (int i = 0; i < 3; ++i)
                if (page->pageVisual[size_t(i)]->DisplayedSprite() == page->current) n = n == -1 ? i : 9;
            return n;
        };
        EXPECT_EQ(shown(), 0);
        EXPECT_EQ(marked(), 0);
        page->LeftArrow();
        EXPECT_EQ(page->currentPage, maxPage) << "left of the first page is the last";
        EXPECT_EQ(shown(), maxPage);
        EXPECT_EQ(marked(), maxPage);
        page->RightArrow();
        EXPECT_EQ(page->currentPage, 0) << "right of the last page is the first";
        EXPECT_EQ(shown(), 0);
        page->RightArrow();
        EXPECT_EQ(shown(), 1);
        EXPECT_EQ(marked(), 1);
        root->SetActive(false);
    }
}

TEST_F(StoreScreenPiecesTest, NoticesShowOneAtATimeAndTheLastStays) {
    engine::GameObject* root = engine::GameObject::Create("Notices");
    root->SetActive(false);
    auto* notices = root->AddComponent<game::NotificationManager>();
    notices->allowNotificationDisplay = true;
    std::vector<engine::GameObject*> n;
    for (const char* name : {"First", "Second"}) {
        n.push_back(engine::GameObject::Create(name, root));
        notices->notifications.push_back(n.back());
    }
    root->SetActive(true);
    Frames(1);
    EXPECT_TRUE(n[0]->activeSelf());
    EXPECT_FALSE(n[1]->activeSelf());
    notices->NotificationDismiss();
    EXPECT_FALSE(n[0]->activeSelf());
    EXPECT_TRUE(n[1]->activeSelf());
    EXPECT_FALSE(notices->notificationsOver);
    notices->NotificationDismiss();
    EXPECT_TRUE(notices->notificationsOver);
    EXPECT_TRUE(n[1]->activeSelf()) << "the last notice is left to its own button";
    EXPECT_TRUE(log.Contains("All notifications have been displayed."));
}

TEST_F(StoreScreenPiecesTest, NoticesStayHiddenWhenTheSceneDoesNotAllowThem) {
    engine::GameObject* root = engine::GameObject::Create("Notices");
    auto* notices = root->AddComponent<game::NotificationManager>();
    engine::GameObject* only = engine::GameObject::Create("Only", root);
    only->SetActive(false);
    notices->notifications.push_back(only);
    Frames(1);
    EXPECT_FALSE(only->activeSelf());
}

TEST_F(StoreScreenPiecesTest, APanelSlidesInEachTimeItIsShown) {
    engine::GameObject* end = engine::GameObject::Create("End");
    end->transform().SetPosition({10.0f, 20.0f, 0.0f});
    engine::GameObject* panel = engine::GameObject::Create("Panel");
    panel->SetActive(false);
    auto* slide = panel->AddComponent<game::AppearAnimation>();
    slide->end_position = end;
    slide->offset = 5.0f;
    slide->vertOffset = -2.0f;
    for (int time = 0; time < 2; ++time) {
        panel->SetActive(true);
        EXPECT_FLOAT_EQ(panel->transform().position().x, 10.0f);
        EXPECT_FLOAT_EQ(panel->transform().position().y, 18.0f);
        Frames(20);
        EXPECT_FLOAT_EQ(panel->transform().position().x, 15.0f);
        EXPECT_FLOAT_EQ(panel->transform().position().y, 18.0f);
        panel->SetActive(false);
    }
}

} // namespace
