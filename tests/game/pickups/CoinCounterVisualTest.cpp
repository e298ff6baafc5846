/*
 * Drives the coin counter through its public calls and steps frames of 1/60 s to check where its
 * slide, squash and flash stand. MoveToPositionB slides the counter in over 0.5 s and starts the
 * wait that ends in the slide back, and a further call restarts that wait. AnimateCoinCounter
 * starts the squash and the flash together.
 */
#include "../run/RunFixture.hpp"
#include "CoinCounterUi.hpp"

namespace {

class CoinCounterVisualTest : public RunFixture {};

TEST_F(CoinCounterVisualTest, StartsHiddenWithTheOverlayClear) {
    CoinCounterUi ui = CoinCounterUi::Build();
    // No frame has run yet, so these values come from the component's initialisation inside Build.
    EXPECT_FLOAT_EQ(ui.counterX(), -700.0f);
    EXPECT_FALSE(ui.overlay->gameObject()->activeSelf());
    EXPECT_EQ(ui.overlay->color, (engine::Color{1, 1, 1, 0}));
    EXPECT_FALSE(ui.visual->isVisible);
}

TEST_F(CoinCounterVisualTest, EachCoinRestartsTheWaitBeforeSlidingOut) {
    CoinCounterUi ui = CoinCounterUi::Build();
    Frames(1);
    ui.visual->MoveToPositionB();
    EXPECT_TRUE(ui.visual->isVisible);
    Frames(31);
    EXPECT_FLOAT_EQ(ui.counterX(), -400.0f);

    Frames(60); // 1.5 s after the first coin: another one
    ui.visual->MoveToPositionB();
    Frames(90); // 2 s after the first coin's wait would have ended it
    EXPECT_FLOAT_EQ(ui.counterX(), -400.0f);
    EXPECT_TRUE(ui.visual->isVisible);

    // The second coin's wait lasts 120 frames and the slide 30 more, 150 in all; 90 + 65 = 155
    // frames is just past that.
    Frames(65); // 2 s after the second coin plus the 0.5 s slide
    EXPECT_FLOAT_EQ(ui.counterX(), -700.0f);
    EXPECT_FALSE(ui.visual->isVisible);
}

TEST_F(CoinCounterVisualTest, ACoinDuringTheSlideOutBringsTheCounterBack) {
    CoinCounterUi ui = CoinCounterUi::Build();
    // The wait runs from the call, not from the end of the slide in. At 45 frames, or 0.75 s, a
    // delay of 0.5 s has put the counter halfway through the time of its slide out.
    ui.visual->returnDelay = 0.5f;
    Frames(1);
    ui.visual->MoveToPositionB();
    Frames(45); // sliding out
    ASSERT_LT(ui.counterX(), -400.0f);
    ASSERT_GT(ui.counterX(), -700.0f);
    // With 0.5 s still set, the new wait would end after 30 frames and the counter would be
    // leaving again at the check.
    ui.visual->returnDelay = 2.0f;
    ui.visual->MoveToPositionB();
    Frames(31);
    EXPECT_FLOAT_EQ(ui.counterX(), -400.0f);
    EXPECT_TRUE(ui.visual->isVisible) << "the cancelled slide-out does not hide it";
}

TEST_F(CoinCounterVisualTest, CoinsInARowGrowTheSquashUpToItsLimits) {
    CoinCounterUi ui = CoinCounterUi::Build();
    Frames(1);
    struct Step {
        float x, y;
    };
    // Each call adds 0.05 to x and takes 0.05 off y, until y stops at 0.80 on the fourth call and
    // x at 1.25 on the fifth. No frame runs between the calls, so the squash has no time to relax.
    const Step expected[] = {{1.05f, 0.95f}, {1.10f, 0.90f}, {1.15f, 0.85f}, {1.20f, 0.80f}, {1.25f, 0.80f},
                             {1.25f, 0.80f}};
    for (const Step& step : expected) {
        ui.visual->AnimateCoinCounter();
        EXPECT_NEAR(ui.visual->currentScaleX(), step.x, 1e-5f);
        EXPECT_NEAR(ui.visual->currentScaleY(), step.y, 1e-5f);
    }
    Frames(6); // the squash tween has reached its target
    EXPECT_NEAR(ui.counter->transform().localScale().x, 1.25f, 1e-4f);
    EXPECT_NEAR(ui.counter->transform().localScale().y, 0.80f, 1e-4f);

    Frames(8); // and come back
    EXPECT_EQ(ui.counter->transform().localScale(), engine::Vec3::One());
    EXPECT_FLOAT_EQ(ui.visual->currentScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(ui.visual->currentScaleY(), 1.0f);
}

TEST_F(CoinCounterVisualTest, FlashLightsEveryOverlayImageThenHidesTheOverlay) {
    CoinCounterUi ui = CoinCounterUi::Build();
    Frames(1);
    ui.visual->AnimateCoinCounter();
    EXPECT_TRUE(ui.overlay->gameObject()->activeSelf());
    Frames(3); // 0.05 s: the fade-in has ended
    EXPECT_FLOAT_EQ(ui.overlay->color.a, 1.0f);
    EXPECT_FLOAT_EQ(ui.overlayChild->color.a, 1.0f) << "inactive images flash too";

    Frames(5); // 0.067 s fade-out
    EXPECT_FLOAT_EQ(ui.overlay->color.a, 0.0f);
    EXPECT_FLOAT_EQ(ui.overlayChild->color.a, 0.0f);
    EXPECT_FALSE(ui.overlay->gameObject()->activeSelf());
}

TEST_F(CoinCounterVisualTest, WithoutAnOverlayItSaysSoAndDoesNotAnimate) {
    CoinCounterUi ui = CoinCounterUi::Build(false);
    // The error is logged while Build runs, before the first frame. Without the overlay the squash
    // is left out as well as the flash.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error,
                             "Flash overlay not found. Ensure there's a child Image named 'FlashOverlay'."));
    Frames(1);
    ui.visual->AnimateCoinCounter();
    EXPECT_FLOAT_EQ(ui.visual->currentScaleX(), 1.0f);
    Frames(10);
    EXPECT_EQ(ui.counter->transform().localScale(), engine::Vec3::One());
}

} // namespace
