/*
 * Plays the covering animation in a small scene and checks the two things that follow when it
 * ends: the scene reloads once, and half a second later the ad button of the reloaded scene is set
 * up once more. The scene builder reads the fixture's flags each time it runs, so a test sets them
 * before loading. Timing is counted in frames of a sixtieth of a second, so the 0.5 s animation
 * lasts 30 frames. The log serves as the record of how often the button was set up.
 */
#include "support/EngineFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/render/Animator.hpp"
#include "engine/ui/Button.hpp"
#include "game/ads/RewardedAdsButton.hpp"
#include "game/ui/LoadingScreenManager.hpp"
#include "game/run/RestartSceneAfterLilypads.hpp"
#include "game/ui/UiTestHelpers.hpp"

using engine::GameObject;

namespace {

// The scene as the game lays it out: the process-lifetime loading overlay with
// the lily-pad transition under it (animator and restart component on one
// object), and a death screen holding the revive-by-ad button.
class RestartTest : public EngineFixture {
protected:
    RestartTest() {
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            auto* overlayRoot = GameObject::Create("LoadingScreenManager");
            auto* transition = GameObject::Create("LilypadTransition", overlayRoot);
            auto* animator = transition->AddComponent<engine::Animator>();
            animator->AddState(uitest::State("Lilypad_appear_gameover", 0.5f, "RestartAfterAnimation"));
            animator->AddState(uitest::State("Lilypad_Disappear", 0.5f));
            transition->AddComponent<game::RestartSceneAfterLilypads>();
            overlayRoot->AddComponent<game::LoadingScreenManager>()->lilypadTransition = animator;

            if (!withAdButton) return;
            auto* deathScreen = GameObject::Create("DeathScreen");
            deathScreen->SetActive(deathScreenShown);
            auto* button = GameObject::Create("ReviveAd", deathScreen)->AddComponent<engine::Button>();
            button->onClick.AddListener([] {});
            GameObject::Create("Ads", deathScreen)->AddComponent<game::RewardedAdsButton>()->_showAdButton = button;
        });
    }

    engine::Animator* Transition() const { return game::LoadingScreenManager::Instance()->lilypadTransition.Get(); }
    // Searches inactive objects as well, so the button is found under a hidden death screen. Gives
    // null when the scene was built without one.
    engine::Button* AdButton() const {
        auto* ads = engine::FindObjectOfType<game::RewardedAdsButton>(true);
        return ads ? ads->_showAdButton.Get() : nullptr;
    }

    // Counts runs of the scene builder: one for the first load and one for each reload.
    int builds = 0;
    bool withAdButton = true;
    bool deathScreenShown = true;
};

TEST_F(RestartTest, EndOfTheCoveringAnimationReloadsTheSceneOnce) {
    engine->LoadScene("Main");
    Frames(1);
    int loads = engine->SceneLoadCount();
    Transition()->Play("Lilypad_appear_gameover");
    // 29 of the animation's 30 frames, one short of its end.
    Frames(29);
    EXPECT_EQ(engine->SceneLoadCount(), loads) << "not before the animation's end";
    Frames(1);
    EXPECT_EQ(engine->SceneLoadCount(), loads + 1);
    EXPECT_EQ(builds, 2);
    Frames(120);
    EXPECT_EQ(engine->SceneLoadCount(), loads + 1) << "the finished state holds: no second reload";
}

TEST_F(RestartTest, HalfASecondAfterTheReloadTheNewScenesAdButtonIsSetUp) {
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "death screen shown" : "death screen hidden");
        deathScreenShown = shown;
        engine->LoadScene("Main");
        Frames(1);
        // Drops the set-up line that the first scene's own button logged at its start, so the
        // counts below cover only the reloaded scene.
        log.Clear();
        Transition()->Play("Lilypad_appear_gameover");
        Frames(30); // the reload happens at the end of this frame
        engine::Button* fresh = AdButton();
        ASSERT_NE(fresh, nullptr);
        Frames(1);
        // A shown button sets itself up when its scene starts; the restart adds one more set-up.
        const int atStart = shown ? 1 : 0;
        EXPECT_EQ(log.Count("Setting up Rewarded Ads Button."), atStart);
        // Brings the total to 29 frames since the reload, just under the half second. The two
        // frames after it cross the 30-frame mark, so the extra set-up must fall in that narrow
        // window.
        Frames(28);
        EXPECT_EQ(log.Count("Setting up Rewarded Ads Button."), atStart);
        Frames(2);
        EXPECT_EQ(log.Count("Setting up Rewarded Ads Button."), atStart + 1);
        EXPECT_EQ(AdButton(), fresh) << "the button of the reloaded scene";
        EXPECT_FALSE(fresh->interactable);
        // The scene builder gave the button one listener, so zero shows that the set-up removed
        // it.
        EXPECT_EQ(fresh->onClick.listenerCount(), 0);
    }
}

TEST_F(RestartTest, WithoutAnAdButtonTheReloadIsAllThatHappens) {
    withAdButton = false;
    engine->LoadScene("Main");
    Frames(1);
    int loads = engine->SceneLoadCount();
    Transition()->Play("Lilypad_appear_gameover");
    // The animation takes 30 frames and the half-second wait another 30, which leaves 60 spare
    // frames in which a late set-up or a second reload would show.
    Frames(120);
    EXPECT_EQ(engine->SceneLoadCount(), loads + 1);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
    EXPECT_FALSE(log.Contains("Setting up Rewarded Ads Button."));
}

} // namespace
