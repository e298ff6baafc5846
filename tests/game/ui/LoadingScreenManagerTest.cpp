#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/render/Animator.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "game/ui/UiTestHelpers.hpp"

using engine::GameObject;
using game::LoadingScreenManager;

namespace {

// Asks for a reload from inside a frame, as the game does: the new scene is
// built at the end of that frame and lives through the next one before the
// copy's destruction takes effect.
class ReloadOnce : public engine::Component {
public:
    void Update() override {
        if (armed) engine::Engine::Instance().ReloadScene();
        armed = false;
    }
    bool armed = true;
};

// The scene's copy of the overlay: the manager, its overlay child (shown when
// the scene starts) and the lily-pad transition's animator.
class LoadingScreenTest : public EngineFixture {
protected:
    LoadingScreenTest() {
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            auto* root = GameObject::Create("LoadingScreenManager");
            auto* overlay = GameObject::Create("LoadingOverlay", root);
            auto* transition = GameObject::Create("LilypadTransition", root);
            auto* animator = transition->AddComponent<engine::Animator>();
            animator->AddState(uitest::State("Lilypad_Disappear", 0.5f));
            auto* manager = root->AddComponent<LoadingScreenManager>();
            manager->loadingScreen = overlay;
            manager->lilypadTransition = animator;
            GameObject::Create("Level");
        });
        engine->LoadScene("Main");
    }

    GameObject* Overlay() const {
        return LoadingScreenManager::Instance()->loadingScreen.Get();
    }

    int builds = 0;
};

TEST_F(LoadingScreenTest, OverlayShownBeforeAReloadStaysUpAcrossIt) {
    LoadingScreenManager* first = LoadingScreenManager::Instance();
    ASSERT_NE(first, nullptr);
    engine::Ref<GameObject> overlay(Overlay());
    overlay->SetActive(false);
    first->ShowLoadingScreen();
    EXPECT_TRUE(overlay->activeSelf());

    Frames(1);
    engine->ReloadScene();
    Frames(2);

    EXPECT_EQ(builds, 2);
    EXPECT_EQ(LoadingScreenManager::Instance(), first);
    ASSERT_TRUE(overlay) << "the overlay lives with the process-lifetime manager";
    EXPECT_TRUE(overlay->activeInHierarchy());
    EXPECT_EQ(engine::FindObjectsOfType<LoadingScreenManager>(true).size(), 1u) << "the reloaded copy removed itself";
    EXPECT_EQ(engine::FindObjectsOfType<engine::Animator>(true).size(), 1u);
    EXPECT_EQ(engine->PersistentScene().roots().size(), 1u);
}

TEST_F(LoadingScreenTest, ReloadedCopyNeverShowsItsOverlay) {
    LoadingScreenManager::Instance()->HideLoadingScreen();
    Frames(1);
    GameObject::Create("Reloader")->AddComponent<ReloadOnce>();
    Frames(1);
    ASSERT_EQ(builds, 2);
    // The copy is built with its overlay shown; it must not be seen even for the first frame.
    GameObject* copy = engine->ActiveScene().FindRoot("LoadingScreenManager");
    ASSERT_NE(copy, nullptr);
    EXPECT_FALSE(copy->FindChild("LoadingOverlay")->activeInHierarchy());
    EXPECT_FALSE(Overlay()->activeInHierarchy()) << "the kept overlay stays hidden";
    Frames(1);
    EXPECT_EQ(engine->ActiveScene().FindRoot("LoadingScreenManager"), nullptr);
}

TEST_F(LoadingScreenTest, HideHidesThenPlaysTheDisappearState) {
    LoadingScreenManager* manager = LoadingScreenManager::Instance();
    engine::Animator* transition = manager->lilypadTransition.Get();
    manager->HideLoadingScreen();
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(transition->currentState(), "Lilypad_Disappear");

    // Hiding an overlay that is already hidden still plays the state, from its start.
    Frames(40);
    ASSERT_TRUE(transition->finished());
    manager->HideLoadingScreen();
    EXPECT_FALSE(Overlay()->activeSelf());
    EXPECT_EQ(transition->currentState(), "Lilypad_Disappear");
    EXPECT_FALSE(transition->finished());
    EXPECT_EQ(transition->normalizedTime(), 0.0f);
}

TEST_F(LoadingScreenTest, MissingReferencesAreReportedNotFatal) {
    LoadingScreenManager* manager = LoadingScreenManager::Instance();
    manager->loadingScreen.Reset();
    manager->lilypadTransition.Reset();
    manager->ShowLoadingScreen();
    manager->HideLoadingScreen();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no loading screen assigned"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "no lily-pad transition assigned"));
}

} // namespace
