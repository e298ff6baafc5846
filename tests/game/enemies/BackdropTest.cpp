// The repeating background and the bobbing motion.

#include "HazardFixture.hpp"

#include "game/enemies/RepeatBackground.hpp"
#include "game/enemies/SmoothUpDown.hpp"

#include <cmath>

using engine::GameObject;
using engine::Vec3;

namespace {

class RepeatBackgroundTest : public HazardFixture {
protected:
    // Three tiles of width 8 stand edge to edge with their left edges at 0, 8 and 16. Their
    // heights differ, so a move that copied another tile's y would show.
    RepeatBackgroundTest() {
        auto* root = GameObject::Create("Backdrop");
        repeat = root->AddComponent<game::RepeatBackground>();
        repeat->player = frog;
        repeat->backgroundWidth = 8.0f;
        for (int i = 0; i < 3; ++i) {
            auto* tile = GameObject::Create("Tile" + std::to_string(i), root);
            tile->transform().SetPosition({8.0f * i, -1.0f - i, 5.0f});
            tiles.push_back(tile);
            repeat->backgrounds.emplace_back(tile);
        }
    }
    float X(int i) const { return tiles[static_cast<size_t>(i)]->transform().position().x; }

    game::RepeatBackground* repeat = nullptr;
    std::vector<GameObject*> tiles;
};

TEST_F(RepeatBackgroundTest, ATileFallenBehindMovesOneWidthBeyondTheFurthest) {
    PutFrog({9.0f, 0, 0}); // tile 0 ends at 8, exactly frog x - spill: not yet behind
    Frames(1);
    EXPECT_EQ(X(0), 0.0f);
    // The tile must end strictly left of the frog's x less 1. At 9.01 that limit is 8.01, past
    // tile 0's end at 8, so the tile goes to the furthest left edge plus one width: 16 + 8 = 24.
    PutFrog({9.01f, 0, 0});
    Frames(1);
    EXPECT_EQ(X(0), 24.0f);
    EXPECT_EQ(tiles[0]->transform().position().y, -1.0f); // y and z kept
    EXPECT_EQ(tiles[0]->transform().position().z, 5.0f);
    EXPECT_EQ(X(1), 8.0f);
    EXPECT_EQ(X(2), 16.0f);
}

TEST_F(RepeatBackgroundTest, TilesMovedInOneFrameQueueUpInListOrder) {
    PutFrog({40, 0, 0}); // every tile is behind at once
    Frames(1);
    EXPECT_EQ(X(0), 24.0f);
    EXPECT_EQ(X(1), 32.0f); // beyond tile 0, already moved
    EXPECT_EQ(X(2), 40.0f);
    // The furthest tile now stands at 40, so tile 0 goes to 48.
    Frames(1); // tile 0 (24..32) is still behind 39; tile 1 (32..40) is not
    EXPECT_EQ(X(0), 48.0f);
    EXPECT_EQ(X(1), 32.0f);
    EXPECT_EQ(X(2), 40.0f);
}

// The destroyed tile's entry stays in the list and must be passed over. Without a player no tile
// moves, though all are behind. Once the frog is back, tile 0 goes to 16 + 8 = 24 and tile 2
// follows it to 32, leaving no space for the lost one.
TEST_F(RepeatBackgroundTest, MissingTilesAndAMissingFrogAreSkipped) {
    Destroy(tiles[1]);
    Frames(1);
    PutFrog({40, 0, 0});
    repeat->player = nullptr;
    Frames(1);
    EXPECT_EQ(X(0), 0.0f);
    repeat->player = frog;
    Frames(1);
    EXPECT_EQ(X(0), 24.0f);
    EXPECT_EQ(X(2), 32.0f);
}

// Both objects share height, amplitude and speed, so only their x can set them apart: the offset
// is half of it, 1.0 for x 2 and 2.5 for x 5.
TEST_F(HazardFixture, SmoothUpDownBobsAboutItsStartOutOfStepWithItsNeighbours) {
    auto* a = GameObject::Create("A");
    a->transform().SetPosition({2, 1, 0.5f});
    auto* bobA = a->AddComponent<game::SmoothUpDown>();
    bobA->amplitude = 0.5f;
    bobA->speed = 2.0f;
    auto* b = GameObject::Create("B");
    b->transform().SetPosition({5, 1, 0.5f});
    auto* bobB = b->AddComponent<game::SmoothUpDown>();
    bobB->amplitude = 0.5f;
    bobB->speed = 2.0f;
    Frames(1);
    EXPECT_EQ(bobA->StartPosition(), Vec3(2, 1, 0.5f));
    EXPECT_FLOAT_EQ(bobA->PhaseOffset(), 1.0f);
    EXPECT_FLOAT_EQ(bobB->PhaseOffset(), 2.5f);
    float apart = 0.0f;
    for (int i = 0; i < 120; ++i) {
        // Read before the frame runs, because running it moves the clock on and the expected sine
        // would be one frame late.
        const float time = static_cast<float>(engine->time().time); // the clock of the frame about to run
        Frames(1);
        ASSERT_NEAR(a->transform().position().y, 1.0f + 0.5f * std::sin(time * 2.0f - 1.0f), 1e-5f);
        ASSERT_NEAR(b->transform().position().y, 1.0f + 0.5f * std::sin(time * 2.0f - 2.5f), 1e-5f);
        EXPECT_EQ(a->transform().position().x, 2.0f);
        EXPECT_EQ(a->transform().position().z, 0.5f);
        apart = std::max(apart, std::abs(a->transform().position().y - b->transform().position().y));
    }
    // Two sines of amplitude 0.5 that are 1.5 radians out of step differ by up to 2 * 0.5 *
    // sin(0.75), about 0.68. The 120 frames cover about 4 radians, more than the half turn needed
    // to meet that peak.
    EXPECT_GT(apart, 0.5f);
}

} // namespace
