// The engine core's frame cost: many objects with a per-frame component, and
// many routines waiting. Run: build/tests/daylily_bench --benchmark_filter=Frame
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Waits.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class Spinner : public engine::Component {
public:
    void Update() override { angle += 1.0f; }
    float angle = 0.0f;
};

class Waiter : public engine::Component {
public:
    engine::Routine WaitForever() {
        while (true) co_await engine::WaitSeconds{1000.0f};
    }
};

void BM_FrameWith1000UpdatingObjects(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    for (int i = 0; i < 1000; ++i) engine::GameObject::Create("spinner")->AddComponent<Spinner>();
    engine.RunFrame(); // starts them
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000UpdatingObjects)->Unit(benchmark::kMicrosecond);

void BM_FrameWith1000WaitingRoutines(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    engine::Engine engine;
    auto* host = engine::GameObject::Create("host")->AddComponent<Waiter>();
    for (int i = 0; i < 1000; ++i) host->StartRoutine(host->WaitForever());
    engine.RunFrame();
    for (auto _ : state) engine.RunFrame();
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameWith1000WaitingRoutines)->Unit(benchmark::kMicrosecond);

} // namespace
