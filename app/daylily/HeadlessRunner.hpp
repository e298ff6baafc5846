#pragma once
// Runs the engine without a window: N frames of exactly 1/60 s, with input
// from a script, a progress bar on a terminal, and no draw list built.

#include "engine/core/Engine.hpp"

#include <string>

namespace daylily {

class HeadlessRunner {
public:
    explicit HeadlessRunner(engine::Engine& engine) : engine_(engine) {}
    /// Reads a scripted-input file; false with one error line when it can't.
    bool LoadInput(const std::string& path, std::string& error);
    void Run(int frames);

private:
    engine::Engine& engine_;
};

} // namespace daylily
