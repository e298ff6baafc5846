// The chomper's frame-counted cycle: drool, anticipation 81..99, bite from
// 121 with its flash off from 126, open again at 211; it runs to its end once
// set off, and a frog still inside sets it off again at once.

#include "HazardFixture.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "game/enemies/ChomperScript.hpp"

using engine::GameObject;

namespace {

class ChomperScriptTest : public HazardFixture {
protected:
    // Builds a chomper at the origin with a trigger zone and stand-alone parts for each effect,
    // then runs a frame so that the component has been through one before a test drives it.
    ChomperScriptTest() {
        root = GameObject::Create("Chomper");
        root->transform().SetPosition({0, 0, 0});
        Zone(root, {1.5f, 1.0f});
        chomper = root->AddComponent<game::ChomperScript>();
        chomper->idle = idle;
        chomper->anticipation = anticipation;
        chomper->close = closed;
        chomper->sRenderer = GameObject::Create("Sprite", root)->AddComponent<engine::SpriteRenderer>();
        chomper->sRenderer->SetSprite(idle);
        chomper->deathTrigger = Child("Death");
        chomper->xCollider = Child("X");
        chomper->particleSalvia = Child("Salvia");
        chomper->AttackSprite = Child("Attack");
        Frames(1);
    }

    // Parts start inactive, so one found active later was switched on by the cycle.
    GameObject* Child(const std::string& name) {
        auto* o = GameObject::Create(name, root);
        o->SetActive(false);
        return o;
    }

    std::string Sprite() const { return chomper->sRenderer->sprite() ? chomper->sRenderer->sprite()->name : "none"; }
    // True only when both colliders are on; a false result says that at least one is off.
    bool Biting() const { return chomper->deathTrigger->activeSelf() && chomper->xCollider->activeSelf(); }

    /// Runs frames until the counter reads n.
    void UntilCount(int n) {
        // The count is tested before each frame, so no frame runs if it already reads n. The guard
        // spans more than four full cycles and ends the loop when n is never reached. The
        // assertion after it leaves only this helper, not the calling test.
        for (int guard = 0; chomper->Buffer() != n && guard < 1000; ++guard) Frames(1);
        ASSERT_EQ(chomper->Buffer(), n);
    }

    std::shared_ptr<const engine::Sprite> idle = MakeSprite("open");
    std::shared_ptr<const engine::Sprite> anticipation = MakeSprite("anticipate");
    std::shared_ptr<const engine::Sprite> closed = MakeSprite("bite");
    GameObject* root = nullptr;
    game::ChomperScript* chomper = nullptr;
};

TEST_F(ChomperScriptTest, OneCycleFrameByFrame) {
    chomper->OnTriggerEnter(*frogCollider); // once: the cycle does not need the frog to stay
    EXPECT_TRUE(chomper->isPlayerOn);

    struct Step {
        int n;
        const char* sprite;
        bool salvia, biting, attack;
    };
    // The rows sit on both sides of each change: 80 and 81, 120 and 121, 125 and 126. Rows 100 and
    // 120 show that the anticipation pose holds until the bite. They must stay in rising order,
    // since the counter only runs forward within a cycle.
    const Step steps[] = {
        {1, "open", true, false, false},         {80, "open", true, false, false},
        {81, "anticipate", true, false, false},  {99, "anticipate", true, false, false},
        {100, "anticipate", true, false, false}, {120, "anticipate", true, false, false},
        {121, "bite", false, true, true},        {125, "bite", false, true, true},
        {126, "bite", false, true, false},       {210, "bite", false, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE("frame " + std::to_string(s.n));
        UntilCount(s.n);
        EXPECT_EQ(Sprite(), s.sprite);
        EXPECT_EQ(chomper->particleSalvia->activeSelf(), s.salvia);
        EXPECT_EQ(Biting(), s.biting);
        EXPECT_EQ(chomper->AttackSprite->activeSelf(), s.attack);
        EXPECT_TRUE(chomper->isPlayerOn);
    }
    // The count goes back to 0 within this frame, so 211 itself can't be waited for with
    // UntilCount.
    Frames(1); // frame 211: open again
    EXPECT_EQ(chomper->Buffer(), 0);
    EXPECT_FALSE(chomper->isPlayerOn);
    EXPECT_FALSE(Biting());
    EXPECT_EQ(Sprite(), "open");
    Frames(30); // nobody inside: it stays open
    EXPECT_EQ(chomper->Buffer(), 0);
    EXPECT_FALSE(Biting());
}

// The stages keep their distance from the threshold. With 60, anticipation begins at 60 - 39 = 21,
// the bite at 60 + 1 = 61 and the reopening at 60 + 91 = 151; a threshold of 120 gives 81, 121 and
// 211 by the same sums.
TEST_F(ChomperScriptTest, ThresholdMovesEveryStageWithIt) {
    chomper->threshold = 60;
    chomper->OnTriggerEnter(*frogCollider);
    UntilCount(20);
    EXPECT_EQ(Sprite(), "open");
    UntilCount(21);
    EXPECT_EQ(Sprite(), "anticipate");
    UntilCount(60);
    EXPECT_FALSE(Biting());
    UntilCount(61);
    EXPECT_TRUE(Biting());
    UntilCount(150);
    Frames(1);
    EXPECT_FALSE(Biting());
    EXPECT_EQ(chomper->Buffer(), 0);
}

// Here the frog enters through physics instead of a direct call, and both rounds must bite on the
// same frame. In the leaving round it goes at count 6, long before anything closes.
TEST_F(ChomperScriptTest, ClosesAtItsHundredAndTwentyFirstFrameWhetherOrNotTheFrogStayed) {
    for (bool stays : {false, true}) {
        SCOPED_TRACE(stays ? "frog stays" : "frog leaves");
        PutFrog({0, 0.2f, 0});
        Frames(1); // the physics step finds the frog inside, the same frame counts 1
        ASSERT_TRUE(chomper->isPlayerOn);
        ASSERT_EQ(chomper->Buffer(), 1);
        if (!stays) {
            Frames(5);
            PutFrog({-100, -100, 0});
        }
        UntilCount(120);
        EXPECT_FALSE(Biting());
        Frames(1);
        EXPECT_EQ(chomper->Buffer(), 121);
        EXPECT_TRUE(Biting());
        EXPECT_EQ(Sprite(), "bite");
        UntilCount(210);
        // The frog has to be out before the reopening frame, or the following physics step would
        // set off another cycle and the count would not rest at 0.
        PutFrog({-100, -100, 0}); // let the next round start from outside
        Frames(1);
        ASSERT_EQ(chomper->Buffer(), 0);
        Frames(2);
    }
}

TEST_F(ChomperScriptTest, AFrogStillInsideStartsTheNextCycleAtOnce) {
    PutFrog({0, 0.2f, 0});
    Frames(1);
    UntilCount(210);
    // Physics runs before the count within a frame, so the frog is found here while the old cycle
    // is still on, and the reset comes after. The new cycle therefore begins one frame later, with
    // a count of 1.
    Frames(1); // open again at 211
    EXPECT_EQ(chomper->Buffer(), 0);
    Frames(1); // the next physics step finds the frog still there
    EXPECT_EQ(chomper->Buffer(), 1);
    EXPECT_TRUE(chomper->isPlayerOn);
    EXPECT_TRUE(chomper->particleSalvia->activeSelf());
}

// Entering and staying can both start a cycle, so each is tried with a collider that is not the
// frog's. The effector sets its own flag and writes a log line, and the frames run after it show
// that no cycle follows.
TEST_F(ChomperScriptTest, OnlyTheFrogSetsItOffAndAnEffectorIsOnlyNoted) {
    chomper->OnTriggerEnter(*OtherCollider("Untagged"));
    chomper->OnTriggerStay(*OtherCollider("Ghost"));
    Frames(3);
    EXPECT_FALSE(chomper->isPlayerOn);
    EXPECT_EQ(chomper->Buffer(), 0);

    chomper->OnTriggerEnter(*OtherCollider("Effector"));
    EXPECT_TRUE(chomper->isInEffector);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "Effector hit, set actor active"));
    Frames(3);
    EXPECT_FALSE(chomper->isPlayerOn);
}

} // namespace
