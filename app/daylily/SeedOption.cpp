/*
 * Registers a listener that holds the seed by value and applies it again at each scene load. A
 * seed manager takes precedence; the spawner is driven directly only when there is none.
 */
#include "SeedOption.hpp"

#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "game/daily/SeedManager.hpp"
#include "game/level/LevelSpawner.hpp"

namespace daylily {

void ApplySeedOnEveryLoad(engine::Engine& engine, int32_t seed) {
    // Runs after the scene's components woke and before they start.
    engine.AddSceneLoadedListener([seed](engine::Scene&) {
        if (auto* seeds = engine::FindObjectOfType<game::SeedManager>(true)) {
            seeds->UseSeedOverride(seed);
            return;
        }
        game::LevelSpawner* spawner = game::LevelSpawner::Instance();
        if (!spawner) {
            engine::Log::Warning("--seed: the scene has no level spawner.");
            return;
        }
        // Set before the coroutine starts, so that it finds the seed already chosen.
        spawner->seed = seed;
        spawner->seedIsInitialized = true;
        spawner->StartRoutine(spawner->StartSpawningWithRetriesCoroutine(3, 2.0f));
    });
}

} // namespace daylily
