// The spider: eased moves between two points for as long as it lives.

#include "HazardFixture.hpp"

#include "engine/util/Mathf.hpp"
#include "game/enemies/SpiderScript.hpp"

using engine::GameObject;
using engine::Vec3;

namespace {

class SpiderScriptTest : public HazardFixture {
protected:
    SpiderScriptTest() {
        auto* root = GameObject::Create("Spider");
        root->transform().SetPosition({4, 0, 0});
        a = GameObject::Create("A", root);
        a->transform().SetLocalPosition({0, 3, 0});
        b = GameObject::Create("B", root);
        b->transform().SetLocalPosition({0, -1, 0});
        body = GameObject::Create("Body", root);
        body->transform().SetLocalPosition({0, -1, 0});
        spider = root->AddComponent<game::SpiderScript>();
        spider->positionA = a;
        spider->positionB = b;
        spider->spider = body;
        spider->moveTime = 1.0f;
        spider->delay = 0.5f;
    }

    float Y() const { return body->transform().position().y; }

    GameObject* a = nullptr;
    GameObject* b = nullptr;
    GameObject* body = nullptr;
    game::SpiderScript* spider = nullptr;
};

TEST_F(SpiderScriptTest, EasesToAWaitsThenBackToBForEver) {
    Frames(1); // Start: the first step places it at the start (s = 0)
    EXPECT_FLOAT_EQ(Y(), -1.0f);
    EXPECT_TRUE(spider->MovingToA());
    // Frame k of the move shows smoothstep((k - 1) / 60) of the way.
    for (int k = 2; k <= 60; ++k) {
        Frames(1);
        float u = static_cast<float>(k - 1) / 60.0f;
        ASSERT_NEAR(Y(), -1.0f + 4.0f * engine::Mathf::SmoothStep(0.0f, 1.0f, u), 1e-3f) << "frame " << k;
    }
    Frames(1);
    EXPECT_FLOAT_EQ(Y(), 3.0f); // exactly on the point
    int rest = 0;
    while (spider->MovingToA() && rest < 100) {
        EXPECT_FLOAT_EQ(Y(), 3.0f); // resting half a second
        Frames(1);
        ++rest;
    }
    EXPECT_NEAR(rest, 30, 1);
    EXPECT_FLOAT_EQ(Y(), 3.0f); // the new move starts where the spider is
    Frames(1);
    EXPECT_LT(Y(), 3.0f);
    Frames(29); // half way down, eased: the middle of a smoothstep is the middle of the way
    EXPECT_NEAR(Y(), 1.0f, 1e-3f);
    Frames(31);
    EXPECT_NEAR(Y(), -1.0f, 1e-4f);
    Frames(90);
    EXPECT_TRUE(spider->MovingToA()); // and round again
    EXPECT_GT(Y(), -1.0f);
}

TEST_F(SpiderScriptTest, StartsFromWhereverTheSpiderIsAndStopsWhenItIsGone) {
    body->transform().SetPosition({4, 1, 0});
    Frames(31);
    EXPECT_NEAR(Y(), 2.0f, 0.1f); // half way from 1 to 3
    Destroy(body);
    Frames(200); // nothing left to move: no fault
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, ""));
}

} // namespace
