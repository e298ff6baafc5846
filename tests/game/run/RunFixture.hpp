#pragma once
// A small run scene: physics, tweens and UI; a main camera; the sound player;
// a floating frog (tag "Player", no gravity, no damping) with its combo effect;
// the profile hub and the session. Helpers place trigger zones and move the
// frog through them.

#include "support/EngineFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Task.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/Wallet.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/run/SessionHandler.hpp"

#include <memory>
#include <string>

/// A wallet whose economy the test decides.
class TestWallet : public game::Wallet {
public:
    /// While set, ruby saves wait for it; otherwise they fail as without an economy.
    std::shared_ptr<engine::TaskCompletionSource<void>> economy;
    int rubySaves = 0;

    engine::Task<void> SaveRubiesIntoCloud() override {
        ++rubySaves;
        if (!economy) {
            co_await game::Wallet::SaveRubiesIntoCloud();
            co_return;
        }
        co_await economy->GetTask();
    }
};

/// A profile hub whose load the test decides.
class TestInventory : public game::InventoryManager {
public:
    void FinishLoading() { isInitialized_ = true; }
};

class RunFixture : public EngineFixture {
protected:
    RunFixture() {
        engine::PlayerPrefs::DeleteAll();
        engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine->AddSystem(std::make_unique<engine::InputSystem>());
        engine->AddSystem(std::make_unique<engine::UISystem>());
        engine->AddSystem(std::make_unique<engine::TweenSystem>());

        mainCam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        mainCam->SetMain(true);
        mainCam->transform().SetPosition({0, 0, -10});

        auto* audioObject = engine::GameObject::Create("Audio");
        sounds = audioObject->AddComponent<engine::AudioSource>();
        sounds->playOnAwake = false;
        audioObject->AddComponent<game::AudioManager>();

        frogObject = engine::GameObject::Create("Frog");
        frogObject->SetTag("Player");
        frogObject->transform().SetPosition({-20, 0, 0});
        body = frogObject->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0.0f;
        frogObject->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        frog = frogObject->AddComponent<game::PlayerMovement>();
        frog->staticGameCamera = mainCam;
        frog->effectCombo = engine::GameObject::Create("Combo", frogObject)->AddComponent<engine::ParticleSystem>();
        frog->effectCombo->playOnAwake = false;

        engine::GameObject* profile = engine::GameObject::Create("Profile");
        // The wallet first, so the hub finds it rather than adding a plain one.
        wallet = profile->AddComponent<TestWallet>();
        inventory = profile->AddComponent<TestInventory>();
        session = engine::GameObject::Create("GameManager")->AddComponent<game::SessionHandler>();
        session->invManager = inventory;
    }
    ~RunFixture() override { engine::PlayerPrefs::DeleteAll(); }

    /// A trigger box at `position`, with the tag when one is given.
    engine::GameObject* Zone(const std::string& name, engine::Vec2 position, engine::Vec2 size,
                             const std::string& tag = "", engine::GameObject* parent = nullptr) {
        auto* zone = engine::GameObject::Create(name, parent);
        if (!tag.empty()) zone->SetTag(tag);
        zone->transform().SetPosition({position.x, position.y, 0});
        auto* box = zone->AddComponent<engine::BoxCollider2D>();
        box->size = size;
        box->isTrigger = true;
        return zone;
    }

    /// Puts the frog at `position` with `velocity`, from the next physics step.
    void PlaceFrog(engine::Vec2 position, engine::Vec2 velocity = {}) {
        frogObject->transform().SetPosition({position.x, position.y, 0});
        body->SetVelocity(velocity);
    }

    int OneShots(const std::shared_ptr<engine::AudioClip>& clip) const {
        int n = 0;
        for (auto& shot : sounds->oneShots()) n += shot.clip == clip;
        return n;
    }

    engine::Camera* mainCam = nullptr;
    engine::AudioSource* sounds = nullptr;
    engine::GameObject* frogObject = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::PlayerMovement* frog = nullptr;
    TestWallet* wallet = nullptr;
    TestInventory* inventory = nullptr;
    game::SessionHandler* session = nullptr;
};
