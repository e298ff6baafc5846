#pragma once
// Runs the engine without a window: N frames of exactly 1/60 s, with input
// from a script, a progress bar on a terminal, and no draw list built.

#include "engine/core/Engine.hpp"

#include <string>

namespace daylily {

/// Reads a scripted-input file and plays it from the next scene load on;
/// false with one error line when it can't be read.
bool PlayScriptedInput(engine::Engine& engine, const std::string& path, std::string& error);

class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}
    void Run(int frames);

private:
    engine::Engine& engine_;
};

} // namespace daylily
