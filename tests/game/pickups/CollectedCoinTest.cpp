/*
 * Launches single flying coins and checks the flight frame by frame, from the random arc to the
 * landing in the counter and the coin's removal. On its first frame a coin finds the interface,
 * draws two random numbers and starts a tween along a quadratic curve to the pivot. The tween
 * takes 120 frames and the coin is gone on the next. That lifetime does not depend on the flight,
 * so a coin that finds no interface expires just the same.
 */
#include "../run/RunFixture.hpp"
#include "CoinCounterUi.hpp"

#include "engine/core/Template.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/Random.hpp"
#include "engine/util/RandomGenerator.hpp"
#include "game/pickups/CollectedCoin.hpp"

namespace {

class CollectedCoinTest : public RunFixture {
protected:
    CollectedCoinTest() {
        PlaceFrog({2, 1});
        Frames(1);
    }

    engine::Ref<game::CollectedCoin> Launch() {
        // The template is static, so it is built on the first launch and shared by later ones.
        // Each copy starts at (2, 1), where the constructor has put the frog.
        static const engine::Template flying("FlyingCoin", [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("FlyingCoin", parent);
            o->AddComponent<game::CollectedCoin>();
            return o;
        });
        engine::GameObject* copy = engine::Instantiate(flying, {2, 1, 0});
        return copy->GetComponent<game::CollectedCoin>();
    }
};

TEST_F(CollectedCoinTest, FliesAnArcIntoTheCounterWithTwoSharedRandomDraws) {
    CoinCounterUi ui = CoinCounterUi::Build();
    // With both positions at -700 the slide changes isVisible but not the place, so the pivot
    // under the counter stays put.
    ui.visual->positionB = ui.visual->positionA; // the target holds still while the flight is checked
    auto* label = engine::GameObject::Create("CoinsLabel")->AddComponent<engine::Text>();
    inventory->GetWallet().CoinsInGameUIText = label;
    inventory->GetWallet().AddCoins(7);
    Frames(1);

    // A separate generator with the same seed predicts the coin's draws, x from -1 to 1 first and
    // then y from 0 to 1. Seeding has to come before the launch, because the coin draws on its
    // first frame.
    engine::Random::InitState(1234);
    engine::RandomGenerator expected(1234);
    const float ox = expected.Range(-1.0f, 1.0f);
    const float oy = expected.Range(0.0f, 1.0f);

    engine::Ref<game::CollectedCoin> coin = Launch();
    Frames(1); // the coin starts
    ASSERT_TRUE(coin);
    EXPECT_EQ(engine::Random::State(), expected.State()) << "exactly two draws";
    EXPECT_NEAR(coin->pointA.x, 2.0f, 1e-5f);
    // The flight starts 0.1 below the launch point, at 1 - 0.1 = 0.9.
    EXPECT_NEAR(coin->pointA.y, 0.9f, 1e-5f);
    EXPECT_TRUE(ui.visual->isVisible);

    const engine::Vec3 target = coin->TargetWorldPosition();
    const engine::Vec3 control = coin->controlPoint();
    // The control point is the midpoint of start and target, raised by 5 and shifted by the two
    // draws.
    EXPECT_NEAR(control.x, (2.0f + target.x) / 2 + ox, 1e-4f);
    EXPECT_NEAR(control.y, (0.9f + target.y) / 2 + 5.0f + oy, 1e-4f);
    EXPECT_EQ(target.z, 0.0f);
    // The pivot is where the main camera shows it on the screen.
    const engine::Vec2 onScreen = mainCam->WorldToScreenPoint(target).XY();
    EXPECT_NEAR(onScreen.x, ui.pivot->transform().position().x, 0.01f);
    EXPECT_NEAR(onScreen.y, ui.pivot->transform().position().y, 0.01f);

    Frames(60); // 61 tween steps (the first ran in the start frame): ease-in cubic of 61/120
    // The eased time is about 0.131, which weights start, control and target by about 0.755, 0.228
    // and 0.017. Past half its time, the coin is still close to where it began.
    const float t = (61.0f / 120.0f) * (61.0f / 120.0f) * (61.0f / 120.0f);
    const engine::Vec3 start{2.0f, 0.9f, 0};
    const engine::Vec3 halfway =
        start * ((1 - t) * (1 - t)) + control * (2 * (1 - t) * t) + coin->TargetWorldPosition() * (t * t);
    EXPECT_NEAR(coin->transform().position().x, halfway.x, 1e-3f);
    EXPECT_NEAR(coin->transform().position().y, halfway.y, 1e-3f);
    EXPECT_FALSE(log.Contains("Arc movement complete!"));

    // 1 + 60 + 59 makes 120 frames, the last tween step. The coin still exists for this one frame,
    // so its end position can be read.
    Frames(59);
    ASSERT_TRUE(coin);
    EXPECT_TRUE(log.Contains("Arc movement complete!"));
    EXPECT_NEAR(coin->transform().position().x, coin->TargetWorldPosition().x, 1e-3f);
    EXPECT_NEAR(coin->transform().position().y, coin->TargetWorldPosition().y, 1e-3f);
    EXPECT_EQ(label->text, "7") << "the arrival shows the balance";
    EXPECT_NEAR(ui.visual->currentScaleX(), 1.05f, 1e-5f);

    EXPECT_EQ(coin->buffer(), 120);
    Frames(1);
    EXPECT_FALSE(coin) << "gone on its 121st frame";
}

TEST_F(CollectedCoinTest, WithoutTheNamedCanvasItOnlySaysSoAndExpires) {
    engine::Random::InitState(99);
    // The state is saved before the launch, so a single draw by the coin would make the comparison
    // below fail.
    const engine::RandomState before = engine::Random::State();
    engine::Ref<game::CollectedCoin> coin = Launch();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Target UI or Canvas is not assigned. OR more likely somebody changed names of "
                             "gameobjects for User-Interface or Coin-Counter-Pivot!"));
    EXPECT_EQ(engine::Random::State(), before) << "no flight, no draws";
    Frames(119);
    ASSERT_TRUE(coin);
    EXPECT_EQ(coin->transform().position(), (engine::Vec3{2, 1, 0}));
    Frames(1);
    EXPECT_FALSE(coin);
}

TEST_F(CollectedCoinTest, WithoutACounterItWarnsAtTheEnd) {
    CoinCounterUi ui = CoinCounterUi::Build();
    // The canvas and the pivot stay, so the coin still has a target and flies to the end; the
    // missing component shows up on arrival.
    engine::Destroy(ui.visual);
    Frames(1);
    engine::Ref<game::CollectedCoin> coin = Launch();
    Frames(121);
    EXPECT_TRUE(log.Contains("Arc movement complete!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "CoinCounterVisual reference is not assigned."));
    EXPECT_FALSE(coin);
}

} // namespace
