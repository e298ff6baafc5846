// The frame of the real game without a window: the Main scene loaded from
// content, a scripted run in progress (the frog jumping, the level's segments
// and hazards alive). One iteration is one frame. The run is set up again,
// untimed, before the frog's run ends.
// BM_HeadlessScriptedRun plays five minutes of the game (18,000 frames with
// jumps, deaths and restarts), one iteration a frame, so its time is the mean
// frame of the whole run, scene reloads included; start-up is not timed.
// Run: build/tests/daylily_bench --benchmark_filter='MainScene|ScriptedRun'
#include "support/MainSceneRun.hpp"

#include "engine/core/Log.hpp"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

constexpr int kFirstTimedFrame = 260; // home left, popup closed: the jumps begin
constexpr int kLastTimedFrame = 1100; // still on a platform

std::unique_ptr<MainSceneRun> StartRun() {
    auto run = std::make_unique<MainSceneRun>(MainSceneRun::ScriptedRunInput());
    run->engine().RunFrames(kFirstTimedFrame);
    return run;
}

void BM_HeadlessMainSceneFrame(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    auto run = StartRun();
    int frame = kFirstTimedFrame;
    for (auto _ : state) {
        if (frame == kLastTimedFrame) {
            state.PauseTiming();
            run.reset();
            run = StartRun();
            frame = kFirstTimedFrame;
            state.ResumeTiming();
        }
        run->engine().RunFrame();
        ++frame;
    }
    run.reset();
    engine::Log::SetConsoleEnabled(true);
}
BENCHMARK(BM_HeadlessMainSceneFrame)->Unit(benchmark::kMicrosecond);

constexpr int kFiveMinutes = 18000;

void BM_HeadlessScriptedRun(benchmark::State& state) {
    engine::Log::SetConsoleEnabled(false);
    const auto input = MainSceneRun::SourceDir() / "tests/bench/five_minute_run.input";
    std::unique_ptr<MainSceneRun> run;
    int frame = kFiveMinutes;
    for (auto _ : state) {
        if (frame == kFiveMinutes) {
            state.PauseTiming();
            run.reset();
            run = std::make_unique<MainSceneRun>(input);
            frame = 0;
            state.ResumeTiming();
        }
        run->engine().RunFrame();
        ++frame;
    }
    run.reset();
    engine::Log::SetConsoleEnabled(true);
}
// Whole runs only: the mean is over the five minutes, not over their start.
BENCHMARK(BM_HeadlessScriptedRun)->Unit(benchmark::kMicrosecond)->Iterations(kFiveMinutes);

} // namespace
