// The pickup and interface templates as the scene places them: a coin from the
// level's template is picked up, its puff comes from the pool template, and the
// flying coin finds the counter on the interface canvas by its names.

#include "engine/content/ContentFixture.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/content/Assets.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Template.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/pickups/CoinCounterVisual.hpp"
#include "game/pickups/CollectedCoin.hpp"
#include "game/pickups/PoolManager.hpp"
#include "game/pickups/ScoreTrigger.hpp"
#include "game/run/SessionHandler.hpp"

#include <memory>
#include <string>

namespace {

// Checks that the content templates fit together without the hand-built objects of the other
// pickup tests.
class PickupTemplatesTest : public ContentFixture {
protected:
    // Sets up the world a pickup relies on: physics for the trigger contacts, tweens for the
    // flight, a main camera to turn the counter's place on the screen into a world position, and
    // the inventory and session that record the result.
    PickupTemplatesTest() {
        engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine->AddSystem(std::make_unique<engine::UISystem>());
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        auto* cam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        cam->SetMain(true);
        cam->transform().SetPosition({0, 0, -10});
        inventory = engine::GameObject::Create("InventoryManager")->AddComponent<game::InventoryManager>();
        session = engine::GameObject::Create("GameManager")->AddComponent<game::SessionHandler>();
        frog = engine::GameObject::Create("Player");
        frog->SetTag("Player");
        // At x = -20 the frog is clear of the templates placed near the origin, and without
        // gravity it stays where a test puts it.
        frog->transform().SetPosition({-20, 0, 0});
        frogBody = frog->AddComponent<engine::Rigidbody2D>();
        frogBody->gravityScale = 0.0f;
        frog->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
    }

    /// A copy of the template named as a placed template is (no "(Clone)").
    engine::GameObject* Place(const std::string& path, engine::Vec3 at = {}) {
        auto t = engine::Assets::Load<engine::Template>(path);
        EXPECT_NE(t, nullptr) << path;
        // A missing template marks the test as failed but does not stop it, so the caller gets
        // null.
        if (!t) return nullptr;
        engine::GameObject* copy = engine::Instantiate(*t, at);
        // The flying coin looks for the canvas and the pivot by name. With the clone suffix left
        // on, it would report a missing interface and not fly.
        copy->SetName(t->name());
        return copy;
    }

    game::InventoryManager* inventory = nullptr;
    game::SessionHandler* session = nullptr;
    engine::GameObject* frog = nullptr;
    engine::Rigidbody2D* frogBody = nullptr;
};

TEST_F(PickupTemplatesTest, ACoinFliesIntoTheCounterOfTheInterface) {
    engine::GameObject* ui = Place("templates/menu/UserInterface");
    auto* pool = Place("templates/pickups/CoinParticlePool")->GetComponent<game::PoolManager>();
    Place("templates/pickups/Coin", {3, 0, 0});
    ASSERT_NE(ui, nullptr);
    // The label is connected to the wallet by hand here; the balance appears in it when the flying
    // coin arrives.
    inventory->GetWallet().CoinsInGameUIText = ui->FindChild("CoinCounter/Amount")->GetComponent<engine::Text>();
    // In this template the counter component sits on the root object, not on the counter rectangle
    // as in CoinCounterUi.
    auto* counter = ui->GetComponent<game::CoinCounterVisual>();
    ASSERT_NE(counter, nullptr);
    Frames(1);
    // The pool size of 5 comes from the template, as the test sets none.
    EXPECT_EQ(pool->particles().size(), 5u);
    EXPECT_FALSE(ui->FindChild("CoinCounter/FlashOverlay")->activeSelf());

    frog->transform().SetPosition({3, 0, 0});
    // Two frames leave time for the contact and for the flying coin it creates to start, which is
    // what calls the counter in.
    Frames(2);
    EXPECT_EQ(inventory->GetWallet().Coins(), 1);
    EXPECT_EQ(session->coinsCollected, 1);
    EXPECT_EQ(engine::FindObjectsOfType<game::CollectedCoin>().size(), 1u);
    EXPECT_TRUE(counter->isVisible);

    // The flight takes 120 frames and the coin is removed on the one after, so 121 frames cover
    // both.
    Frames(121);
    EXPECT_FALSE(log.Contains("Target UI or Canvas is not assigned"));
    EXPECT_TRUE(log.Contains("Arc movement complete!"));
    EXPECT_EQ(inventory->GetWallet().CoinsInGameUIText->text, "1");
    EXPECT_TRUE(engine::FindObjectsOfType<game::CollectedCoin>().empty());
}

TEST_F(PickupTemplatesTest, TheScoreZoneScoresASettledFrog) {
    engine::GameObject* zone = Place("templates/pickups/ScoreZone", {0, 0.6f, 0});
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->tag(), "Score");
    frog->transform().SetPosition({0, 0.5f, 0});
    // The frog is at rest, so it counts as slow from the start: one frame for the entry and three
    // for the slow steps that make a score.
    Frames(4);
    EXPECT_EQ(session->CurrentScore, 1);
}

} // namespace
