/*
 * Runs coins through trigger contacts with the frog and with ghosts, and follows the results into
 * the wallet, the session, the sounds and the particle pool. A frog's pickup pays one coin, plays
 * a puff if there is a pool, starts a flying coin if a template is set, and removes the coin
 * object. A ghost's contact swaps the real coin for the fake one and leaves it on the level, worth
 * nothing to the frog. Coins are held in Ref handles, which test false once their object is
 * destroyed.
 */
#include "../run/RunFixture.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/CircleCollider2D.hpp"
#include "game/pickups/CollectedCoin.hpp"
#include "game/pickups/Coin.hpp"
#include "game/pickups/PoolManager.hpp"

#include <vector>

namespace {

class CoinTest : public RunFixture {
protected:
    CoinTest() {
        coinClip = std::make_shared<engine::AudioClip>("coin", 0.2);
        // MakeCoin does not hand this template to its coins; a test that wants the flying coin
        // sets collectedCoinPrefab itself.
        flyingCoin = std::make_shared<engine::Template>("FlyingCoin", [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("FlyingCoin", parent);
            o->AddComponent<game::CollectedCoin>();
            return o;
        });
    }

    /// The scene's particle pool, with `size` copies of a one-shot puff.
    game::PoolManager* Pool(int size) {
        auto puff = std::make_shared<engine::Template>("Puff", [](engine::GameObject* parent) {
            auto* o = engine::GameObject::Create("Puff", parent);
            auto* ps = o->AddComponent<engine::ParticleSystem>();
            // With playOnAwake off, a playing puff proves that the pool started it. The 2 s
            // duration is longer than the one second a puff stays switched on, so it is the pool's
            // timer that ends it and not the particles running out.
            ps->playOnAwake = false;
            ps->looping = false;
            ps->duration = 2.0f;
            return o;
        });
        auto* holder = engine::GameObject::Create("PoolManager");
        engine::ConstructionScope scope; // fields first, as content sets them
        auto* pool = holder->AddComponent<game::PoolManager>();
        pool->particlePrefab = puff;
        pool->poolSize = size;
        return pool;
    }

    game::Coin* MakeCoin(engine::Vec2 at) {
        auto* o = engine::GameObject::Create("Coin");
        o->transform().SetPosition({at.x, at.y, 0});
        auto* circle = o->AddComponent<engine::CircleCollider2D>();
        circle->radius = 0.3f;
        circle->isTrigger = true;
        auto* coin = o->AddComponent<game::Coin>();
        // An untouched coin shows its real child and hides the fake one; a ghost's contact flips
        // the two.
        coin->realCoin = engine::GameObject::Create("RealCoin", o);
        coin->fakeCoin = engine::GameObject::Create("FakeCoin", o);
        coin->fakeCoin->SetActive(false);
        coin->aCoin = coinClip;
        return coin;
    }

    engine::GameObject* Ghost(engine::Vec2 at) {
        auto* ghost = engine::GameObject::Create("Ghost");
        ghost->SetTag("Ghost");
        ghost->transform().SetPosition({at.x, at.y, 0});
        // A kinematic body is not moved by gravity or contacts, so the ghost stays where a test
        // puts it.
        ghost->AddComponent<engine::Rigidbody2D>()->bodyType = engine::RigidbodyType2D::Kinematic;
        ghost->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        return ghost;
    }

    static int ActiveCount(const game::PoolManager& pool) {
        int n = 0;
        // A handle may be empty, so it is tested before activeSelf is called; the result adds 0 or
        // 1.
        for (auto& p : pool.particles()) n += p && p->activeSelf();
        return n;
    }

    std::shared_ptr<engine::AudioClip> coinClip;
    engine::TemplateRef flyingCoin;
};

TEST_F(CoinTest, FrogPicksTheCoinUpWithAPuffAndAFlyingCoin) {
    game::PoolManager* pool = Pool(5);
    engine::Ref<game::Coin> coin = MakeCoin({3, 0});
    coin->collectedCoinPrefab = flyingCoin;
    // A starting balance of 10 shows that the pickup adds to the wallet and does not overwrite it:
    // 10 + 1 = 11.
    inventory->GetWallet().AddCoins(10);
    Frames(1);
    ASSERT_EQ(pool->particles().size(), 5u);
    EXPECT_EQ(ActiveCount(*pool), 0) << "the copies wait switched off";

    PlaceFrog({3, 0});
    Frames(1);
    EXPECT_EQ(inventory->GetWallet().Coins(), 11);
    EXPECT_EQ(session->coinsCollected, 1);
    EXPECT_EQ(OneShots(coinClip), 1);
    EXPECT_FALSE(coin) << "the coin is gone";
    // The pool hands out its copies in order, so the first pickup uses index 0.
    engine::GameObject* puff = pool->particles()[0].Get();
    EXPECT_TRUE(puff->activeSelf());
    EXPECT_TRUE(puff->GetComponent<engine::ParticleSystem>()->isPlaying());
    EXPECT_EQ(puff->transform().position(), (engine::Vec3{3, 0, 0}));
    EXPECT_EQ(engine::FindObjectsOfType<game::CollectedCoin>().size(), 1u);

    // With the pickup frame this makes 59 frames, just short of the 60 in a second; the 3 below
    // make 62 and pass it.
    Frames(58);
    EXPECT_TRUE(puff->activeSelf());
    Frames(3);
    EXPECT_FALSE(puff->activeSelf()) << "switched off a second after the pickup";
}

TEST_F(CoinTest, AGhostThatTouchesTheCoinFirstLeavesNothingForTheFrog) {
    game::PoolManager* pool = Pool(5);
    engine::Ref<game::Coin> coin = MakeCoin({3, 0});
    coin->collectedCoinPrefab = flyingCoin;
    engine::GameObject* ghost = Ghost({3, 0});
    Frames(1);

    EXPECT_TRUE(coin->isAquired());
    EXPECT_TRUE(coin->fakeCoin->activeSelf());
    EXPECT_FALSE(coin->realCoin->activeSelf());
    EXPECT_EQ(ActiveCount(*pool), 1);
    EXPECT_EQ(pool->particles()[0]->transform().position(), (engine::Vec3{3, 0, 0}));

    // The ghost has to leave the coin so that its return further down counts as a new entry.
    // Meanwhile the frog stands on a coin that is already taken, and gets no money, sound or
    // flying coin.
    ghost->transform().SetPosition({30, 0, 0});
    PlaceFrog({3, 0});
    Frames(2);
    EXPECT_EQ(inventory->GetWallet().Coins(), 0);
    EXPECT_EQ(session->coinsCollected, 0);
    EXPECT_EQ(OneShots(coinClip), 0);
    EXPECT_TRUE(coin) << "a coin taken by a ghost stays on the level";
    EXPECT_TRUE(engine::FindObjectsOfType<game::CollectedCoin>().empty());

    ghost->transform().SetPosition({3, 0, 0});
    Frames(1);
    EXPECT_EQ(ActiveCount(*pool), 2) << "every further ghost entry plays another puff";
}

TEST_F(CoinTest, MoreCoinsThanThePoolReusePuffsStillPlaying) {
    game::PoolManager* pool = Pool(2);
    std::vector<engine::Ref<game::Coin>> coins;
    for (int i = 0; i < 3; ++i) coins.emplace_back(MakeCoin({2.0f * i, 0}));
    Frames(1);
    engine::GameObject* first = pool->particles()[0].Get();

    for (int i = 0; i < 2; ++i) {
        PlaceFrog({2.0f * i, 0});
        Frames(10);
    }
    ASSERT_EQ(ActiveCount(*pool), 2);
    EXPECT_TRUE(first->GetComponent<engine::ParticleSystem>()->isPlaying());

    // A pool of two wraps round, so the three pickups use indexes 0, 1 and 0. The third moves the
    // first puff to (4, 0) about 20 frames into its run.
    PlaceFrog({4, 0});
    Frames(1); // the third coin takes the first puff again, mid-play
    EXPECT_EQ(inventory->GetWallet().Coins(), 3);
    EXPECT_EQ(pool->gameObject()->childCount(), 2) << "no copies are added";
    EXPECT_EQ(first->transform().position(), (engine::Vec3{4, 0, 0}));
    EXPECT_TRUE(first->activeSelf());

    // The first puff is now about 66 frames from its first use but only about 45 from its reuse,
    // so a timer left over from the first use would have switched it off. The 20 frames below
    // carry it past a second since the reuse.
    Frames(45); // a second after its first use, but not after its reuse
    EXPECT_TRUE(first->activeSelf());
    Frames(20);
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(pool->particles()[1]->activeSelf());
}

// There is no pool in this scene and collectedCoinPrefab is left unset, so both effects are
// skipped while the coin is still paid and removed.
TEST_F(CoinTest, PickupWithoutPoolOrFlyingCoinStillCounts) {
    engine::Ref<game::Coin> coin = MakeCoin({0, 0});
    PlaceFrog({0, 0});
    Frames(2);
    EXPECT_EQ(inventory->GetWallet().Coins(), 1);
    EXPECT_FALSE(coin);
    EXPECT_TRUE(engine::FindObjectsOfType<game::CollectedCoin>().empty());
}

} // namespace
