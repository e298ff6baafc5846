/*
 * Compares the predicted jump line with its formula at 20 points, 0.1 s apart. Damping shortens
 * the part of the curve that comes from the launch velocity, while the gravity part is not damped.
 * ShowPrediction logs the points and puts them on the line.
 */
#include "PlayerFixture.hpp"

#include <cmath>

namespace {

class JumpPredictionTest : public PlayerFixture {};

TEST_F(JumpPredictionTest, PointsFollowTheDampedBallisticCurve) {
    body->linearDamping = 0.5f;
    body->gravityScale = 2.0f;
    preview->trajectoryOffset = {0.5f, -0.25f};
    preview->ShowPrediction({1, 2}, {4, 6});

    ASSERT_EQ(preview->lineRenderer->positionCount(), 20);
    for (int i : {0, 7, 19}) {
        const float t = 0.1f * static_cast<float>(i);
        // For i = 7, t is 0.7 and reach is (1 - e^-0.35) / 0.5, about 0.591, so x is 1 + 2.362 +
        // 0.5, about 3.86.
        const float reach = (1.0f - std::exp(-0.5f * t)) / 0.5f;
        engine::Vec3 p = preview->lineRenderer->GetPosition(i);
        EXPECT_NEAR(p.x, 1 + 4 * reach + 0.5f, 1e-4f) << i;
        EXPECT_NEAR(p.y, 2 + 6 * reach + 0.5f * -9.81f * 2.0f * t * t - 0.25f, 1e-4f) << i;
        EXPECT_EQ(p.z, 0.0f);
    }
    EXPECT_TRUE(log.Contains("Prediction Point[0]: (1.50, 1.75, 0.00)"));
    EXPECT_EQ(log.Count("Prediction Point["), 20);
    EXPECT_TRUE(log.Contains("LineRenderer updated with 20 points."));

    preview->HidePrediction();
    EXPECT_FALSE(preview->lineRenderer->enabled());
}

TEST_F(JumpPredictionTest, WithoutDampingTheCurveIsTheUndampedLimit) {
    // Dividing by a damping of zero is undefined, so reach has to become t itself. Point 10 is at
    // t = 1, which gives x = 3 and y = -4.905.
    body->linearDamping = 0.0f;
    body->gravityScale = 1.0f;
    auto points = preview->PredictPoints({0, 0}, {3, 0});
    EXPECT_NEAR(points[10].x, 3.0f, 1e-5f);
    EXPECT_NEAR(points[10].y, -0.5f * 9.81f, 1e-4f);
}

TEST_F(JumpPredictionTest, NoLineLogsAnError) {
    preview->lineRenderer = nullptr;
    preview->ShowPrediction({0, 0}, {1, 1});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "LineRenderer not assigned!"));
    EXPECT_EQ(log.Count("Prediction Point["), 0);
    preview->HidePrediction(); // nothing to hide
}

} // namespace
