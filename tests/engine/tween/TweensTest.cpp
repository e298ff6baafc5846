/*
 * Steps tweens through a running engine frame by frame and checks what they write, when they
 * finish and when they call back. The tests start tweens on fresh objects or on plain variables
 * and then run a counted number of frames, so durations are picked to come out as whole frames:
 * 0.25 s takes 15, which makes a step 1/60 s. Creating a tween writes nothing; values change only
 * as frames run. The last fixture goes without the tween system to check that starting a tween
 * then fails.
 */
#include "TweenFixture.hpp"

#include "engine/core/Time.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

using namespace engine;

namespace {

class TweensTest : public TweenFixture {
protected:
    // The position is local, so with a parent it counts from the parent's place, not from the
    // world's origin.
    GameObject& Make(const char* name, Vec3 position = {}, GameObject* parent = nullptr) {
        GameObject* o = GameObject::Create(name, parent);
        o->transform().SetLocalPosition(position);
        return *o;
    }
};

TEST_F(TweensTest, MoveEndsExactlyOnTargetAtTheEndOfItsDuration) {
    GameObject& o = Make("o", {1.0f, 2.0f, 3.0f});
    // Values such as 3.3 and 0.7 have no exact float form, so start + (end - start) may miss the
    // target by a rounding step. The exact comparison below holds only if the last step sets the
    // target itself.
    const Vec3 to{3.3f, -7.1f, 0.7f};
    int completions = 0;
    TweenHandle h = Tweens::Move(o, to, 0.25f).SetEase(Ease::InOutSine).OnComplete([&] { ++completions; });

    Frames(14);
    EXPECT_TRUE(h.IsActive());
    EXPECT_NE(o.transform().position(), to);
    EXPECT_EQ(completions, 0);

    Frames(1);
    EXPECT_EQ(o.transform().position(), to);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(completions, 1);

    // Frames past the end must neither write again nor complete a second time, and the finished
    // tween must have left the active count.
    Frames(5);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(o.transform().position(), to);
    EXPECT_EQ(tweens->ActiveCount(), 0u);
}

TEST_F(TweensTest, HalfwayValueFollowsTheEase) {
    struct Case {
        Ease ease;
        float expected; // local x halfway from 0 to 10
    };
    // At half time t = 0.5: OutQuad gives 1 - 0.5 * 0.5 = 0.75, so 7.5; InCubic gives 0.5^3 =
    // 0.125, so 1.25; OutSine gives sin(45 degrees) = 0.7071, so 7.071. InOutCubic is symmetric
    // and passes through the middle like Linear.
    for (Case c : {Case{Ease::Linear, 5.0f}, Case{Ease::OutQuad, 7.5f}, Case{Ease::InCubic, 1.25f},
                   Case{Ease::InOutCubic, 5.0f}, Case{Ease::OutSine, 7.0710678f}}) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        GameObject& o = Make("o");
        Tweens::LocalMoveX(o, 10.0f, 0.5f).SetEase(c.ease);
        Frames(15);
        EXPECT_NEAR(o.transform().localPosition().x, c.expected, 1e-4f);
        Frames(15);
        EXPECT_EQ(o.transform().localPosition().x, 10.0f);
    }
}

TEST_F(TweensTest, AxisTweensLeaveTheOtherAxesAlone) {
    GameObject& o = Make("o", {1.0f, 2.0f, -10.0f});
    // Two tweens share one object. X ends at frame 15 while Y is half done, so a tween that wrote
    // the whole position would undo the other's axis or disturb z.
    Tweens::MoveX(o, 5.0f, 0.25f);
    Tweens::MoveY(o, -4.0f, 0.5f);
    Frames(15);
    EXPECT_EQ(o.transform().position().x, 5.0f);
    EXPECT_EQ(o.transform().position().z, -10.0f);
    EXPECT_GT(o.transform().position().y, -4.0f);
    Frames(15);
    EXPECT_EQ(o.transform().position(), (Vec3{5.0f, -4.0f, -10.0f}));
}

TEST_F(TweensTest, WorldAndLocalMovesUnderAMovedParent) {
    GameObject& parent = Make("parent", {10.0f, 5.0f, 0.0f});
    GameObject& world = Make("world", {}, &parent);
    GameObject& local = Make("local", {}, &parent);
    GameObject& localY = Make("localY", {3.0f, 0.0f, 0.0f}, &parent);
    // The parent stands at (10, 5), so the world target (12, 4) is local (2, -1), while the local
    // target (1, 1) is world (11, 6).
    Tweens::Move(world, {12.0f, 4.0f, 0.0f}, 0.25f);
    Tweens::LocalMove(local, {1.0f, 1.0f, 0.0f}, 0.25f);
    Tweens::LocalMoveY(localY, 2.0f, 0.25f);
    Frames(15);
    EXPECT_EQ(world.transform().position(), (Vec3{12.0f, 4.0f, 0.0f}));
    EXPECT_EQ(world.transform().localPosition(), (Vec3{2.0f, -1.0f, 0.0f}));
    EXPECT_EQ(local.transform().localPosition(), (Vec3{1.0f, 1.0f, 0.0f}));
    EXPECT_EQ(local.transform().position(), (Vec3{11.0f, 6.0f, 0.0f}));
    EXPECT_EQ(localY.transform().localPosition(), (Vec3{3.0f, 2.0f, 0.0f}));
}

TEST_F(TweensTest, ScaleUniformOrPerAxis) {
    GameObject& a = Make("a");
    GameObject& b = Make("b");
    Tweens::Scale(a, 0.3f, 0.25f).SetEase(Ease::OutQuad);
    Tweens::Scale(b, Vec3{1.1f, 0.0f, 1.0f}, 0.25f);
    Frames(8);
    EXPECT_LT(a.transform().localScale().x, 1.0f);
    EXPECT_GT(a.transform().localScale().x, 0.3f);
    Frames(7);
    EXPECT_EQ(a.transform().localScale(), (Vec3{0.3f, 0.3f, 0.3f}));
    EXPECT_EQ(b.transform().localScale(), (Vec3{1.1f, 0.0f, 1.0f}));
}

TEST_F(TweensTest, PunchScaleSwingsAroundTheStartAndEndsOnIt) {
    const Vec3 start{2.0f, 1.0f, 1.0f};
    const Vec3 punch{0.5f, 0.5f, 0.0f};
    // Elasticity decides whether the swing may pass the start on the other side: with 1 it must,
    // with 0 it must not. Both runs have to end exactly on the start.
    for (float elasticity : {1.0f, 0.0f}) {
        SCOPED_TRACE(elasticity);
        GameObject& o = Make("o");
        o.transform().SetLocalScale(start);
        std::vector<Vec3> seen;
        // The callback holds references to this round's vector and object, so the tween has to end
        // within the round: 0.5 s is the 30 frames run below.
        Tweens::PunchScale(o, punch, 0.5f, 10, elasticity).OnUpdate([&](float) {
            seen.push_back(o.transform().localScale());
        });
        Frames(30);
        ASSERT_EQ(seen.size(), 30u);
        float maxX = start.x, minX = start.x;
        for (Vec3 s : seen) {
            maxX = std::max(maxX, s.x);
            minX = std::min(minX, s.x);
            EXPECT_EQ(s.z, 1.0f) << "no punch on z";
            // X starts at 2 and y at 1, but both are punched by 0.5, so their offsets from the
            // start must agree.
            EXPECT_NEAR(s.y - start.y, s.x - start.x, 1e-5f) << "both axes swing together";
        }
        EXPECT_GT(maxX, start.x + 0.4f) << "the first swing nearly reaches the punch";
        if (elasticity > 0.0f)
            EXPECT_LT(minX, start.x - 0.2f) << "it swings back past the start";
        else
            EXPECT_GE(minX, start.x) << "no swing below the start without elasticity";
        EXPECT_EQ(o.transform().localScale(), start);
    }
}

TEST_F(TweensTest, ValueHandsEachStepToItsCallbackAndEndsOnTheEndValue) {
    std::vector<float> values;
    // A value the tween can't produce, so a completion that never ran shows up.
    float atCompletion = -1.0f;
    Tweens::Value(0.0f, 1.0f, 0.25f, [&](float v) { values.push_back(v); })
        .SetEase(Ease::InCubic)
        .OnComplete([&] { atCompletion = values.back(); });
    // Five frames more than the 15 needed, so a callback made after the end would show in the
    // count.
    Frames(20);
    ASSERT_EQ(values.size(), 15u);
    EXPECT_GT(values.front(), 0.0f);
    EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
    // Index 6 is the seventh call, since the first call already carries step 1 and not the start
    // value: (7 / 15)^3 is about 0.102.
    EXPECT_NEAR(values[6], std::pow(7.0f / 15.0f, 3.0f), 1e-5f); // step 7 of 15, eased in cubic
    EXPECT_EQ(values.back(), 1.0f);
    EXPECT_EQ(atCompletion, 1.0f) << "completion runs after the final value is set";

    float last = 0.0f;
    Tweens::Value(5.0f, -5.0f, 0.1f, [&](float v) { last = v; });
    Frames(6);
    EXPECT_EQ(last, -5.0f);
}

TEST_F(TweensTest, GetterSetterTweenReadsItsStartAfterTheDelay) {
    float alpha = 0.0f;
    int sets = 0;
    // The delay is 15 frames and the tween another 30. The frame counts below go to frame 5, to
    // the delay's end at 15, to the tween's middle at 30 and to its end at 45.
    Tweens::To([&] { return alpha; }, [&](float a) { alpha = a, ++sets; }, 1.0f, 0.5f).SetDelay(0.25f);
    Frames(5);
    EXPECT_EQ(sets, 0) << "nothing is set during the delay";
    alpha = 0.5f; // changed during the delay: the tween starts from here
    Frames(10);   // the delay ends: start read
    EXPECT_EQ(alpha, 0.5f);
    Frames(15);
    // Halfway from 0.5 to 1 is 0.75. Had the start been read when the tween was made, this would
    // be halfway from 0, or 0.5.
    EXPECT_NEAR(alpha, 0.75f, 1e-5f);
    Frames(15);
    EXPECT_EQ(alpha, 1.0f);
}

TEST_F(TweensTest, UnscaledTweensRunWhileTimeIsStopped) {
    GameObject& scaled = Make("scaled");
    GameObject& unscaled = Make("unscaled");
    Time::SetTimeScale(0.0f);
    Frames(1); // the first frame's length was fixed before the scale changed
    Tweens::MoveX(scaled, 1.0f, 0.25f);
    TweenHandle u = Tweens::MoveX(unscaled, 1.0f, 0.25f).SetUnscaledTime();
    Frames(15);
    EXPECT_EQ(scaled.transform().position().x, 0.0f);
    EXPECT_EQ(unscaled.transform().position().x, 1.0f);
    EXPECT_FALSE(u.IsActive());
}

TEST_F(TweensTest, ZeroDurationJumpsOnItsFirstStep) {
    GameObject& o = Make("o");
    bool done = false;
    Tweens::Scale(o, Vec3{1.0f, 0.0f, 1.0f}, 0.0f).OnComplete([&] { done = true; });
    EXPECT_EQ(o.transform().localScale(), Vec3::One()) << "tweens change nothing before their first step";
    Frames(1);
    EXPECT_EQ(o.transform().localScale(), (Vec3{1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(done);
}

TEST_F(TweensTest, BadArgumentsAreRefused) {
    // A missing getter or setter is refused by the call itself; no frame has to run first.
    EXPECT_THROW(Tweens::To(nullptr, [](float) {}, 1.0f, 1.0f), std::invalid_argument);
    EXPECT_THROW(Tweens::To([] { return 0.0f; }, nullptr, 1.0f, 1.0f), std::invalid_argument);
}

// Built on the plain engine fixture, so no tween system has been added when the test starts its
// tween.
class TweensWithoutSystemTest : public EngineFixture {};

TEST_F(TweensWithoutSystemTest, TweeningWithoutTheSystemThrows) {
    GameObject* o = GameObject::Create("o");
    EXPECT_THROW(Tweens::MoveX(*o, 1.0f, 1.0f), std::logic_error);
}

} // namespace
