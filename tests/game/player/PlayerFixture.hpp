/*
 * The constructor builds a small world and runs one frame, so Start is already done when a test
 * body begins. Input helpers turn a world point into a screen point, queue one event and run one
 * frame, so a press, a move and a release are handled in separate frames. Tests then read the
 * result straight from the frog, its body, the audio source or the session through the pointers
 * kept here. Preferences outlive a test, so they are wiped on both sides of it.
 */
#pragma once
// A frog with every scene reference set, two cameras, physics, input and
// tweens; helpers to press, drag and release through the static camera.

#include "support/EngineFixture.hpp"

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/tween/TweenSystem.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/player/JumpPrediction.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/run/GameOverScript.hpp"
#include "game/run/SessionHandler.hpp"

#include <memory>
#include <string>

/// Counts the hand-overs to the death screen.
class CountingGameOver : public game::GameOverScript {
public:
    // Counts without calling the base version, so a test can check how many times the screen was
    // opened while the base behaviour stays out of the way.
    void OpenDeathScreen() override { ++opened; }
    int opened = 0;
};

class PlayerFixture : public EngineFixture {
protected:
    PlayerFixture() {
        // Must come before the first frame: the frog reads its drag distance from the preferences,
        // and a stored value would replace the default of 2.
        engine::PlayerPrefs::DeleteAll();
        physics = engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        input = engine->AddSystem(std::make_unique<engine::InputSystem>());
        engine->AddSystem(std::make_unique<engine::UISystem>()); // after input: reads the same frame
        engine->AddSystem(std::make_unique<engine::TweenSystem>());

        staticCam = engine::GameObject::Create("StaticCamera")->AddComponent<engine::Camera>();
        // The two cameras differ by (0, 1), so input read through one and lines drawn for the
        // other can be told apart: a press at world (0, 0) starts the aiming line at y = 1.
        staticCam->transform().SetPosition({0, 0, -10});
        mainCam = engine::GameObject::Create("MainCamera")->AddComponent<engine::Camera>();
        mainCam->SetMain(true);
        mainCam->transform().SetPosition({0, 1, -10});

        auto* audioObject = engine::GameObject::Create("Audio");
        // OneShots() reads this source, which shares its object with the audio manager.
        sounds = audioObject->AddComponent<engine::AudioSource>();
        sounds->playOnAwake = false;
        audioObject->AddComponent<game::AudioManager>();

        frogObject = engine::GameObject::Create("Frog");
        frogObject->SetTag("Player");
        body = frogObject->AddComponent<engine::Rigidbody2D>();
        // Damping takes a little off a launch before a test can read it, so speed checks made one
        // frame later need some tolerance.
        body->linearDamping = 0.5f;
        body->gravityScale = 0.0f; // floats unless a test lets it fall
        frogObject->AddComponent<engine::BoxCollider2D>()->size = {0.8f, 0.8f};
        frog = frogObject->AddComponent<game::PlayerMovement>();
        // A straight curve keeps the launch strength proportional to the drag: with maxForce 10
        // and a maximum drag of 2, a drag of 1 gives 10 * 0.5 = 5.
        frog->jumpCurve = engine::Curve::Linear(0, 0, 1, 1);
        frog->maxForce = 10.0f;
        frog->staticGameCamera = staticCam;
        frog->lineColorGradient = engine::Gradient({{engine::Color{0, 1, 0}, 0.0f}, {engine::Color{1, 0, 0}, 1.0f}},
                                                   {{1.0f, 0.0f}});

        frog->pSkin = engine::GameObject::Create("Skin", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->pCostume = engine::GameObject::Create("Costume", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->cancelJumpSprite = engine::GameObject::Create("Cancel")->AddComponent<engine::SpriteRenderer>();
        frog->aimPivot = engine::GameObject::Create("AimPivot", frogObject);
        frog->aimIndicator = engine::GameObject::Create("Aim", frog->aimPivot.Get());
        // One unit off the pivot, so a turn moves the arrow as well as rotating it: at 180 degrees
        // it sits at (-1, 0) from the pivot.
        frog->aimIndicator->transform().SetLocalPosition({1, 0, 0});
        frog->invincibleBubble = engine::GameObject::Create("Bubble", frogObject);
        frog->effectKnockback = Effect("Knockback");
        frog->effectLanding = Effect("Landing");
        frog->effectSmoke = Effect("Smoke");
        frog->deathChamber = engine::GameObject::Create("DeathChamber");
        frog->deathChamber->transform().SetPosition({-50, -50, 0});
        frog->aHitWall = std::make_shared<engine::AudioClip>("hit_wall", 0.2);
        frog->aLanding = std::make_shared<engine::AudioClip>("landing", 0.2);
        frog->aDeath = std::make_shared<engine::AudioClip>("death", 0.5);
        frog->inventoryManager = engine::GameObject::Create("Profile")->AddComponent<game::InventoryManager>();

        auto* previewObject = engine::GameObject::Create("Prediction");
        preview = previewObject->AddComponent<game::JumpPrediction>();
        preview->lineRenderer = previewObject->AddComponent<engine::LineRenderer>();
        preview->rb = body;
        frog->jumpPrediction = preview;

        auto* run = engine::GameObject::Create("Run");
        session = run->AddComponent<game::SessionHandler>();
        session->purse = engine::GameObject::Create("Purse");
        session->gameoverscreen = engine::GameObject::Create("GameOver");
        // Both start hidden, so a test can tell when something shows them.
        session->purse->SetActive(false);
        session->gameoverscreen->SetActive(false);
        gameOver = run->AddComponent<CountingGameOver>();

        // References have to be assigned before this frame, because Start works with what it
        // finds. The frog's lineRenderer is not set above, so Start makes one.
        Frames(1); // Start
    }
    // Keeps a preference written by one test, such as a drag distance of 1.5, from reaching the
    // next.
    ~PlayerFixture() override { engine::PlayerPrefs::DeleteAll(); }

    // Makes a particle system as a child of the frog that stays quiet until it is played. It needs
    // frogObject, so it can't be called before the frog exists.
    engine::ParticleSystem* Effect(const std::string& name) {
        auto* ps = engine::GameObject::Create(name, frogObject)->AddComponent<engine::ParticleSystem>();
        ps->playOnAwake = false;
        return ps;
    }

    /// The screen point that the static camera shows at `world`.
    engine::Vec2 Screen(engine::Vec2 world) const { return staticCam->WorldToScreenPoint({world.x, world.y, 0}).XY(); }

    // Returns after the frame that handled the event, so the caller can check the outcome at once.
    void SendScreen(engine::InputEvent::Action action, engine::Vec2 screen, bool touch) {
        input->Enqueue(engine::InputEvent{0, action, screen,
                                          touch ? engine::InputEvent::Device::Touch : engine::InputEvent::Device::Mouse});
        Frames(1);
    }
    // The conversion uses the static camera's position at the moment of the call.
    void Send(engine::InputEvent::Action action, engine::Vec2 world, bool touch) {
        SendScreen(action, Screen(world), touch);
    }
    void Press(engine::Vec2 w, bool touch = false) { Send(engine::InputEvent::Action::Press, w, touch); }
    void Move(engine::Vec2 w, bool touch = false) { Send(engine::InputEvent::Action::Move, w, touch); }
    void Release(engine::Vec2 w, bool touch = false) { Send(engine::InputEvent::Action::Release, w, touch); }
    /// Press at the origin, drag to `to`, release there.
    void Drag(engine::Vec2 to, bool touch = false) {
        Press({0, 0}, touch);
        Move(to, touch);
        Release(to, touch);
    }

    // Compares clip pointers rather than names, so pass the frog's own clip, for example
    // frog->aDeath. A match adds 1 to the sum.
    int OneShots(const std::shared_ptr<engine::AudioClip>& clip) const {
        int n = 0;
        for (auto& shot : sounds->oneShots()) n += shot.clip == clip;
        return n;
    }

    /// A collision from `other` with the given contact normals.
    static engine::Collision Contact(engine::GameObject* other, std::initializer_list<engine::Vec2> normals) {
        // Filled by hand, with no physics step. The contact points all lie at (0, 0); just the
        // normals differ.
        engine::Collision c;
        c.gameObject = other;
        for (auto n : normals) c.contacts.push_back({{0, 0}, n});
        return c;
    }

    // Non-owning pointers, filled by the constructor. The systems belong to the engine, which took
    // them over in AddSystem.
    engine::PhysicsSystem* physics = nullptr;
    engine::InputSystem* input = nullptr;
    engine::Camera* staticCam = nullptr;
    engine::Camera* mainCam = nullptr;
    engine::AudioSource* sounds = nullptr;
    engine::GameObject* frogObject = nullptr;
    engine::Rigidbody2D* body = nullptr;
    game::PlayerMovement* frog = nullptr;
    game::JumpPrediction* preview = nullptr;
    game::SessionHandler* session = nullptr;
    CountingGameOver* gameOver = nullptr;
};
