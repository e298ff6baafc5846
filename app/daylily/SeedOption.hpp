#pragma once
// `--seed S`: every scene load builds the level from seed S instead of the
// server date's. The scene's seed manager builds it (once per load) and still
// fetches the date for the countdown and the day tracker; a scene without one
// has its level spawner seeded and started directly.

#include "engine/core/Engine.hpp"

#include <cstdint>

namespace daylily {

void ApplySeedOnEveryLoad(engine::Engine& engine, int32_t seed);

} // namespace daylily
