#pragma once
// A fresh engine per test, with the console quiet and the log captured, and
// what the test installs in its platform context (kept for a later engine).

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "support/QuietConsole.hpp"
#include "support/TestPlatform.hpp"

#include <gtest/gtest.h>

#include <memory>

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() { engine = std::make_unique<engine::Engine>(); }
    ~EngineFixture() override { engine.reset(); }

    void Frames(int n) { engine->RunFrames(n); }
    /// The game quit and started again: a new engine, with what the test
    /// installed in the platform installed again.
    void StartEngineAgain(engine::EngineConfig config = {}) {
        engine.reset();
        engine = std::make_unique<engine::Engine>(config);
        platform.InstallAgain();
    }

    QuietConsole quiet;
    engine::LogCapture log;
    // Before the engine, so the engine goes first and the clocks are set back after it.
    TestPlatform platform;
    std::unique_ptr<engine::Engine> engine;
};
