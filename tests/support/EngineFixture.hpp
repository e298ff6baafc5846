#pragma once
// A fresh engine per test, with the console quiet and the log captured.

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

#include <memory>

class EngineFixture : public ::testing::Test {
protected:
    EngineFixture() {
        engine::Log::SetConsoleEnabled(false);
        engine = std::make_unique<engine::Engine>();
    }
    ~EngineFixture() override {
        engine.reset();
        engine::Log::SetConsoleEnabled(true);
    }

    void Frames(int n) { engine->RunFrames(n); }

    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine;
};
