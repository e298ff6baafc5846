// Creatures and objects on paths: a patrol that pauses and turns back or
// wraps round, and a follower that moves by path fractions from an offset.

#include "HazardFixture.hpp"

#include "engine/core/Engine.hpp"
#include "engine/scene/SplinePath.hpp"
#include "engine/util/Mathf.hpp"
#include "game/enemies/EnemySplineFollower.hpp"
#include "game/enemies/FollowSpline.hpp"

#include <algorithm>
#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

class PathFollowersTest : public HazardFixture {
protected:
    engine::SplinePath* Path(std::vector<Vec3> points, Vec3 at = {}) {
        auto* object = GameObject::Create("Path");
        object->transform().SetPosition(at);
        auto* path = object->AddComponent<engine::SplinePath>();
        path->spline = engine::Spline::FromPoints(points);
        return path;
    }

    game::EnemySplineFollower* Patrol(engine::SplinePath* path, bool loop) {
        creature = GameObject::Create("Beetle");
        creature->transform().SetLocalScale({1.5f, 1.5f, 1});
        auto* follower = GameObject::Create("Patrol")->AddComponent<game::EnemySplineFollower>();
        follower->spline = path;
        follower->target = creature;
        follower->loop = loop;
        return follower;
    }

    /// The target's rotation as an angle in -180..180.
    float Heading() const {
        float r = std::fmod(creature->transform().rotation(), 360.0f);
        if (r > 180.0f) r -= 360.0f;
        if (r < -180.0f) r += 360.0f;
        return r;
    }

    GameObject* creature = nullptr;
};

TEST_F(PathFollowersTest, APatrolClampsAtTheEndPausesAndTurnsBackFacingItsWay) {
    // 4 units at 2 units per second: 1/120 of the path per frame.
    auto* patrol = Patrol(Path({{0, 0, 0}, {4, 0, 0}}, {1, 2, 0}), false);
    Frames(1);
    EXPECT_NEAR(patrol->Progress(), 1.0f / 120.0f, 1e-6f);
    EXPECT_NEAR(creature->transform().position().x, 1.0f + 4.0f / 120.0f, 1e-4f);
    EXPECT_FLOAT_EQ(creature->transform().position().y, 2.0f);
    EXPECT_TRUE(patrol->FacingRight());
    EXPECT_FLOAT_EQ(creature->transform().localScale().x, 1.5f);

    int frames = 1;
    while (patrol->DelayTimer() <= 0.0f && frames < 500) {
        Frames(1);
        ++frames;
    }
    EXPECT_NEAR(frames, 120, 1); // reached the end
    EXPECT_EQ(patrol->Progress(), 1.0f);
    const Vec3 drawn = creature->transform().position();
    EXPECT_LT(drawn.x, 5.0f); // left where it was drawn last, just short of the end
    EXPECT_GT(drawn.x, 4.9f);

    // One second of rest, standing still, then it turns.
    int rest = 0;
    while (patrol->DelayTimer() > 0.0f && rest < 500) {
        EXPECT_TRUE(patrol->MovingForward());
        EXPECT_EQ(creature->transform().position(), drawn);
        Frames(1);
        ++rest;
    }
    EXPECT_NEAR(rest, 60, 1);
    EXPECT_FALSE(patrol->MovingForward());
    EXPECT_EQ(creature->transform().position(), drawn); // the turning frame does nothing else

    Frames(1);
    EXPECT_LT(creature->transform().position().x, drawn.x);
    EXPECT_FALSE(patrol->FacingRight());
    EXPECT_FLOAT_EQ(creature->transform().localScale().x, -1.5f); // mirrored, not shrunk
    EXPECT_NEAR(Heading(), 0.0f, 1e-3f); // 180 + 180: upright while mirrored

    // Back at the start: a pause, then forward again and unmirrored.
    for (int i = 0; i < 300 && patrol->MovingForward() == false; ++i) Frames(1);
    EXPECT_TRUE(patrol->MovingForward());
    EXPECT_EQ(patrol->Progress(), 0.0f);
    Frames(1);
    EXPECT_TRUE(patrol->FacingRight());
    EXPECT_FLOAT_EQ(creature->transform().localScale().x, 1.5f);
}

TEST_F(PathFollowersTest, APatrolOnASlopeLeansWithItBothWays) {
    auto* patrol = Patrol(Path({{0, 0, 0}, {3, 3, 0}}), false);
    patrol->endDelay = 0.1f;
    Frames(5);
    EXPECT_NEAR(Heading(), 45.0f, 0.01f);
    for (int i = 0; i < 300 && patrol->MovingForward(); ++i) Frames(1);
    Frames(2);
    EXPECT_FALSE(patrol->FacingRight());
    // Going down to the left, mirrored: the nose points along the way and its back stays up.
    float r = creature->transform().rotation() * engine::Mathf::Deg2Rad;
    engine::Vec2 nose{-std::cos(r), -std::sin(r)}; // local +x, mirrored, then turned
    EXPECT_NEAR(nose.x, -std::sqrt(0.5f), 1e-3f);
    EXPECT_NEAR(nose.y, -std::sqrt(0.5f), 1e-3f);
}

TEST_F(PathFollowersTest, ALoopingPatrolWrapsWithoutPausingAndNeverMirrors) {
    auto* patrol = Patrol(Path({{0, 0, 0}, {2, 2, 0}, {4, 0, 0}}), true);
    float previous = 0.0f;
    bool wrapped = false;
    for (int i = 0; i < 400; ++i) {
        Frames(1);
        EXPECT_LE(patrol->DelayTimer(), 0.0f);
        EXPECT_TRUE(patrol->MovingForward());
        EXPECT_FLOAT_EQ(creature->transform().localScale().x, 1.5f);
        if (patrol->Progress() < previous) wrapped = true;
        previous = patrol->Progress();
        // Turned along the path instead, towards a point a little ahead.
        const float p = patrol->Progress();
        Vec3 ahead = patrol->spline->EvaluatePosition(std::min(p + 0.01f, 1.0f)) - patrol->spline->EvaluatePosition(p);
        if (p < 0.99f) {
            EXPECT_NEAR(Heading(), engine::Mathf::Atan2Deg(ahead.y, ahead.x), 1e-2f) << "frame " << i;
        }
    }
    EXPECT_TRUE(wrapped);
}

TEST_F(PathFollowersTest, APatrolWaitsForAUsablePathAndATarget) {
    auto* patrol = Patrol(Path({{1, 1, 0}}), false);
    creature->transform().SetPosition({7, 7, 0});
    Frames(10);
    EXPECT_EQ(patrol->Progress(), 0.0f);
    EXPECT_EQ(creature->transform().position(), Vec3(7, 7, 0));

    patrol->spline->spline = engine::Spline::FromPoints({{0, 0, 0}, {4, 0, 0}});
    patrol->target = nullptr;
    Frames(10);
    EXPECT_EQ(patrol->Progress(), 0.0f);

    patrol->spline->spline = engine::Spline::FromPoints({{2, 2, 0}, {2, 2, 0}}); // no length
    patrol->target = creature;
    Frames(10);
    EXPECT_EQ(patrol->Progress(), 0.0f);
    EXPECT_EQ(creature->transform().position(), Vec3(7, 7, 0));
}

class FollowSplineTest : public PathFollowersTest {
protected:
    game::FollowSpline* Follower(engine::SplinePath* path, bool loop, float offset, float speed, bool enabled = true) {
        engine::ConstructionScope scope; // fields first, as the content loader does
        mover = GameObject::Create("Mover");
        auto* f = mover->AddComponent<game::FollowSpline>();
        f->SetEnabled(enabled);
        f->spline = path;
        f->loop = loop;
        f->offset = offset;
        f->speed = speed;
        return f;
    }
    GameObject* mover = nullptr;
};

TEST_F(FollowSplineTest, WithoutLoopItStopsWhereProgressAndOffsetReachTheEnd) {
    engine::SplinePath* path = Path({{0, 0, 0}, {10, 0, 0}}, {0, 1, 3});
    // Enabled after its fields are set, as a template's disabled follower is.
    auto* f = Follower(path, false, 0.3f, 0.5f, false);
    f->SetEnabled(true);
    EXPECT_FLOAT_EQ(f->Progress(), 0.3f);
    Frames(1);
    EXPECT_NEAR(mover->transform().position().x, 10.0f * (0.3f + 0.3f + 0.5f / 60.0f), 1e-3f);
    EXPECT_EQ(mover->transform().position().z, 0.0f); // on the screen plane
    // progress + offset reaches 1 at progress 0.7: 0.4 / 0.5 per second = 48 frames from now.
    Frames(47);
    EXPECT_NEAR(f->Progress(), 0.7f, 1e-3f);
    EXPECT_NEAR(mover->transform().position().x, 10.0f, 1e-2f);
    Frames(60);
    EXPECT_NEAR(mover->transform().position().x, 10.0f, 1e-4f);
    EXPECT_FLOAT_EQ(mover->transform().position().y, 1.0f);
    EXPECT_LE(f->Progress(), 1.0f);
}

TEST_F(FollowSplineTest, WithLoopItGoesRoundForEverAndIsTurnedAlongThePath) {
    // A closed square-ish loop, one round in two seconds.
    auto* object = GameObject::Create("Loop");
    auto* path = object->AddComponent<engine::SplinePath>();
    path->spline = engine::Spline(
        std::vector<engine::SplineKnot>{{{0, 0, 0}, {}, {}}, {{2, 0, 0}, {}, {}}, {{2, 2, 0}, {}, {}}, {{0, 2, 0}, {}, {}}},
        true);
    auto* f = Follower(path, true, 1.25f, 0.5f); // an offset past 1 wraps
    EXPECT_FLOAT_EQ(f->Progress(), 0.25f);
    Frames(1);
    // t = fraction(progress + offset) = 0.25 + 1/120 + 0.25: on the third side, going left.
    float t = 0.5f + 0.5f / 60.0f;
    Vec3 expected = path->EvaluatePosition(t);
    EXPECT_NEAR(mover->transform().position().x, expected.x, 1e-4f);
    EXPECT_NEAR(mover->transform().position().y, expected.y, 1e-4f);
    EXPECT_NEAR(std::abs(mover->transform().rotation()), 180.0f, 1e-3f);
    Frames(120); // a whole round
    EXPECT_NEAR(f->Progress(), 0.25f + 0.5f / 60.0f, 1e-3f);
    EXPECT_NEAR(mover->transform().position().x, expected.x, 1e-2f);
    Frames(30); // a quarter more: on the last side, going down
    EXPECT_NEAR(mover->transform().rotation(), -90.0f, 1e-3f);
}

TEST_F(FollowSplineTest, ADisabledFollowerHoldsStillAndAMissingPathDoesNothing) {
    engine::SplinePath* path = Path({{0, 0, 0}, {10, 0, 0}});
    auto* f = Follower(path, false, 0.0f, 1.0f, false);
    mover->transform().SetPosition({-3, -3, 0});
    Frames(20);
    EXPECT_EQ(mover->transform().position(), Vec3(-3, -3, 0));
    f->spline = nullptr;
    f->SetEnabled(true);
    Frames(20);
    EXPECT_EQ(mover->transform().position(), Vec3(-3, -3, 0));
}

} // namespace
