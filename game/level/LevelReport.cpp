/*
 * Writes the spawner's current state into a JSON report. Both keys are set even without a spawner:
 * `seed` is then null and `segments` an empty array.
 */
#include "game/level/LevelReport.hpp"

#include "game/level/LevelSpawner.hpp"

namespace game {

void WriteLevelReport(engine::JsonValue& j) {
    LevelSpawner* spawner = LevelSpawner::Instance();
    bool seeded = spawner && spawner->seedIsInitialized;
    j["seed"] = seeded ? engine::JsonValue(spawner->seed) : engine::JsonValue(nullptr);
    // Placed since the chain last started, in order.
    engine::JsonValue segments = engine::JsonValue::array();
    if (spawner) {
        for (const LevelSpawner::PlacedSegment& s : spawner->PlacedSegments()) {
            engine::JsonValue end = nullptr;
            // Stays null for a segment without an end point, otherwise becomes the pair x, y.
            if (s.end) end = {engine::ShortestFloatAsDouble(s.end->x), engine::ShortestFloatAsDouble(s.end->y)};
            segments.push_back({{"index", s.index}, {"template", s.templateName}, {"end", end}});
        }
    }
    j["segments"] = std::move(segments);
}

} // namespace game
