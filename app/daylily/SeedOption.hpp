#pragma once
// `--seed S`: every scene load seeds the level spawner and starts its build,
// as the daily seed will once the game reads the server's date.

#include "engine/core/Engine.hpp"

#include <cstdint>

namespace daylily {

void ApplySeedOnEveryLoad(engine::Engine& engine, int32_t seed);

} // namespace daylily
