// The fish: set off by its trigger after bufferAmount frames, once; hit by
// the frog it punches, stops, shows its damage pose, hops, sinks and is
// destroyed, also when it was hit before its leap began.

#include "HazardFixture.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/scene/SplinePath.hpp"
#include "game/enemies/FishBehavior.hpp"
#include "game/enemies/FishTrigger.hpp"
#include "game/enemies/FollowSpline.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

class FishTest : public HazardFixture {
protected:
    FishTest() {
        segment = GameObject::Create("Segment");
        segment->transform().SetPosition({10, 2, 0}); // a segment placed up the chain

        auto* pathObject = GameObject::Create("LeapPath", segment);
        path = pathObject->AddComponent<engine::SplinePath>();
        path->spline = engine::Spline::FromPoints({{0, -1, 0}, {2, 2, 0}, {4, -1, 0}});

        fishObject = GameObject::Create("Fish", segment);
        fishObject->transform().SetLocalPosition({0, -1, 0});
        Zone(fishObject, {0.8f, 0.5f});
        leap = fishObject->AddComponent<game::FollowSpline>();
        leap->SetEnabled(false);
        leap->spline = path;
        leap->loop = false;
        leap->speed = 0.5f;
        fish = fishObject->AddComponent<game::FishBehavior>();
        fish->idle = MakeSprite("fish_level");
        fish->damage = MakeSprite("fish_hurt");
        fish->sRender = GameObject::Create("Sprite", fishObject)->AddComponent<engine::SpriteRenderer>();
        fish->sRender->SetSprite(fish->idle);
        fish->splineScript = leap;

        auto* triggerObject = GameObject::Create("FishTrigger", segment);
        triggerObject->transform().SetLocalPosition({-3, 0, 0});
        Zone(triggerObject, {1, 1});
        trigger = triggerObject->AddComponent<game::FishTrigger>();
        trigger->fish = fish;
        trigger->bufferAmount = 20.0f;
        Frames(1);
    }

    float SpriteY() const { return fish->sRender->transform().position().y; }

    GameObject* segment = nullptr;
    engine::SplinePath* path = nullptr;
    GameObject* fishObject = nullptr;
    game::FollowSpline* leap = nullptr;
    game::FishBehavior* fish = nullptr;
    game::FishTrigger* trigger = nullptr;
};

TEST_F(FishTest, TheTriggerStartsTheLeapAfterItsBufferOnce) {
    PutFrog({7, 2, 0}); // into the trigger zone
    Frames(1);
    EXPECT_TRUE(trigger->IsTriggerActive());
    EXPECT_EQ(trigger->Buffer(), 1.0f);
    PutFrog({-100, -100, 0});
    Frames(19); // 20 frames: not yet more than bufferAmount
    EXPECT_FALSE(leap->enabled());
    EXPECT_EQ(fishObject->transform().position(), Vec3(10, 1, 0));
    Frames(1);
    EXPECT_TRUE(leap->enabled());
    EXPECT_TRUE(trigger->IsDone());
    Frames(30);
    EXPECT_GT(fishObject->transform().position().y, 1.5f); // up in the air along the path

    // Once: the frog coming back does not start anything again.
    leap->SetEnabled(false);
    PutFrog({7, 2, 0});
    Frames(40);
    EXPECT_FALSE(leap->enabled());
}

TEST_F(FishTest, AHitFishPunchesStopsHopsSinksAndIsDestroyed) {
    trigger->OnTriggerEnter(*frogCollider);
    Frames(21);
    ASSERT_TRUE(leap->enabled());
    Frames(20);
    const Vec3 hitAt = fishObject->transform().position();

    PutFrog(hitAt); // the frog jumps into the fish
    Frames(1);
    EXPECT_TRUE(fish->IsHit());
    EXPECT_FALSE(leap->enabled()); // stopped where it was
    EXPECT_EQ(fish->sRender->sprite(), fish->damage);
    EXPECT_FALSE(fish->IsSinking()); // from the next frame
    EXPECT_NE(fish->sRender->transform().localScale(), Vec3::One()); // punched
    Frames(1);
    EXPECT_TRUE(fish->IsSinking());

    const float hop = hitAt.y + 0.5f;
    Frames(15); // the hop takes 0.25 s
    EXPECT_NEAR(SpriteY(), hop, 1e-3f);
    EXPECT_EQ(fishObject->transform().position(), hitAt);
    Frames(90);
    EXPECT_LT(SpriteY(), hop - 2.0f);
    engine::Ref<GameObject> gone(fishObject);
    Frames(100); // 3 s of sinking in all, then destroyed
    EXPECT_FALSE(gone);
    EXPECT_TRUE(segment->FindChild("LeapPath")); // only the fish goes
}

TEST_F(FishTest, AFishHitBeforeItsLeapStillHopsSinksAndIsDestroyedWithoutLeaping) {
    const Vec3 start = fishObject->transform().position();
    PutFrog({7, 2, 0});
    Frames(1); // the trigger is counting
    PutFrog(start); // and the frog drops onto the waiting fish
    Frames(1);
    ASSERT_TRUE(fish->IsHit());
    Frames(16);
    EXPECT_NEAR(SpriteY(), start.y + 0.5f, 1e-3f); // half a unit above where it sits, in the world
    Frames(10); // the trigger's buffer runs out meanwhile
    EXPECT_TRUE(trigger->IsDone());
    EXPECT_FALSE(leap->enabled()); // a sinking fish is not sent along its path
    EXPECT_EQ(fishObject->transform().position(), start);
    engine::Ref<GameObject> gone(fishObject);
    Frames(200);
    EXPECT_FALSE(gone);
    Frames(5); // the trigger carries on without its fish
    EXPECT_TRUE(trigger->IsDone());
}

TEST_F(FishTest, LaterEntriesAndOtherCollidersDoNothing) {
    fish->OnTriggerEnter(*OtherCollider("Death"));
    EXPECT_FALSE(fish->IsHit());
    fish->OnTriggerEnter(*frogCollider);
    Frames(20);
    const float y = SpriteY();
    fish->OnTriggerEnter(*frogCollider);
    Frames(1);
    EXPECT_LT(SpriteY(), y); // still on its one way down, not hopping again
}

} // namespace
