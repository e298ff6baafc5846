#pragma once
// Physics and tweens, a frog (tag "Player", a floating dynamic body with a box
// collider, no controller) and helpers for the props: named sprites, trigger
// zones and frame stepping.

#include "support/EngineFixture.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/tween/TweenSystem.hpp"

#include <memory>
#include <string>

class HazardFixture : public EngineFixture {
protected:
    HazardFixture() {
        physics = engine->AddSystem(std::make_unique<engine::PhysicsSystem>());
        engine->AddSystem(std::make_unique<engine::TweenSystem>());
        frog = engine::GameObject::Create("Frog");
        frog->SetTag("Player");
        frogBody = frog->AddComponent<engine::Rigidbody2D>();
        frogBody->gravityScale = 0.0f;
        frogCollider = frog->AddComponent<engine::BoxCollider2D>();
        frogCollider->size = {0.6f, 0.6f};
        frog->transform().SetPosition({-100, -100, 0}); // far from every zone until a test puts it somewhere
    }

    static std::shared_ptr<const engine::Sprite> MakeSprite(const std::string& name) {
        auto s = std::make_shared<engine::Sprite>();
        s->name = name;
        return s;
    }

    /// A static trigger box on a new object.
    static engine::BoxCollider2D* Zone(engine::GameObject* object, engine::Vec2 size) {
        auto* box = object->AddComponent<engine::BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        return box;
    }

    /// An object tagged "Player" that is not the frog's body, for calling trigger handlers directly.
    engine::BoxCollider2D* OtherCollider(const std::string& tag) {
        auto* o = engine::GameObject::Create(tag + "Thing");
        o->SetTag(tag);
        o->transform().SetPosition({-200, 200, 0});
        return o->AddComponent<engine::BoxCollider2D>();
    }

    void PutFrog(engine::Vec3 p) { frog->transform().SetPosition(p); }

    engine::PhysicsSystem* physics = nullptr;
    engine::GameObject* frog = nullptr;
    engine::Rigidbody2D* frogBody = nullptr;
    engine::BoxCollider2D* frogCollider = nullptr;
};
