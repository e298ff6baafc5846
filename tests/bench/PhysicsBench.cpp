// Time of one physics step (sync, Box2D step, write-back, contact dispatch) in
// a level-sized scene: 200 bodies and 50 trigger zones.
//   120 static platforms (colliders without a body)
//    20 kinematic platforms moved by their transforms every step, each with a
//       crate parented to it
//    60 dynamic crates: the 20 riders and 40 resting on static platforms
//    50 static trigger zones, 17 of them around a resting crate
// Every crate has a component that counts its callbacks, so dispatch is timed.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/physics/PhysicsSystem.hpp"
#include "engine/physics/Rigidbody2D.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

class CallbackCounter : public Component {
public:
    void OnCollisionEnter(const Collision&) override { ++count; }
    void OnCollisionStay(const Collision&) override { ++count; }
    void OnCollisionExit(const Collision&) override { ++count; }
    void OnTriggerEnter(Collider&) override { ++count; }
    void OnTriggerStay(Collider&) override { ++count; }
    void OnTriggerExit(Collider&) override { ++count; }
    long count = 0;
};

struct Level {
    std::unique_ptr<Engine> engine;
    PhysicsSystem* physics = nullptr;
    std::vector<GameObject*> movers;
    std::vector<Rigidbody2D*> crates;
    std::vector<CallbackCounter*> counters;
    int bodies = 0;
    int triggers = 0;

    Level() {
        Log::SetConsoleEnabled(false);
        engine = std::make_unique<Engine>();
        physics = engine->AddSystem(std::make_unique<PhysicsSystem>());
        auto box = [&](const char* name, Vec2 pos, Vec2 size, bool trigger, GameObject* parent = nullptr) {
            GameObject* go = GameObject::Create(name, parent);
            go->transform().SetPosition({pos.x, pos.y, 0.0f});
            auto* c = go->AddComponent<BoxCollider2D>();
            c->size = size;
            c->isTrigger = trigger;
            return go;
        };
        auto crate = [&](Vec2 pos, GameObject* parent) {
            GameObject* go = box("Crate", pos, {0.5f, 0.5f}, false);
            crates.push_back(go->AddComponent<Rigidbody2D>());
            counters.push_back(go->AddComponent<CallbackCounter>());
            if (parent) go->SetParent(parent, true);
            ++bodies;
        };
        for (int i = 0; i < 120; ++i) {
            box("Platform", {i * 3.0f, (i % 5) * 0.7f}, {2.0f, 0.5f}, false);
            ++bodies;
        }
        for (int i = 0; i < 20; ++i) {
            GameObject* p = box("Mover", {i * 18.0f + 1.5f, 8.0f}, {2.0f, 0.4f}, false);
            p->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
            movers.push_back(p);
            ++bodies;
            crate({i * 18.0f + 1.5f, 8.45f}, p);
        }
        for (int i = 0; i < 40; ++i) crate({i * 9.0f, (i * 3 % 5) * 0.7f + 0.55f}, nullptr);
        for (int i = 0; i < 50; ++i) {
            // Zones over every other platform; those over a crate hold it inside.
            box("Zone", {i * 6.0f, ((i * 2) % 5) * 0.7f + 0.6f}, {1.5f, 1.0f}, true);
            ++triggers;
        }
        // Let everything land.
        for (int i = 0; i < 120; ++i) Step(i);
    }
    ~Level() {
        engine.reset();
        Log::SetConsoleEnabled(true);
    }

    void Step(long n) {
        // The moving platforms sway left and right, carrying their riders.
        float dx = ((n / 60) % 2 == 0) ? 0.02f : -0.02f;
        for (GameObject* m : movers) m->transform().Translate({dx, 0.0f, 0.0f});
        physics->OnPhysicsStep(1.0f / 60.0f);
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Level level;
    long n = 0;
    for (auto _ : state) level.Step(n++);
    long callbacks = 0;
    for (auto* c : level.counters) callbacks += c->count;
    state.counters["bodies"] = level.bodies;
    state.counters["triggers"] = level.triggers;
    state.counters["callbacks/step"] = benchmark::Counter(static_cast<double>(callbacks) / (n + 120));
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMicrosecond);

// The same level with every crate kept in the air: one is thrown up each step,
// so none of the 60 ever sleeps.
void BM_PhysicsStepAllAwake(benchmark::State& state) {
    Level level;
    long n = 0;
    for (auto _ : state) {
        Rigidbody2D* rb = level.crates[static_cast<size_t>(n) % level.crates.size()];
        rb->SetVelocity({0.0f, 6.0f});
        level.Step(n++);
    }
    state.counters["bodies"] = level.bodies;
}
BENCHMARK(BM_PhysicsStepAllAwake)->Unit(benchmark::kMicrosecond);

} // namespace
