#include "game/player/PlayerReport.hpp"

#include "game/level/LevelSpawner.hpp"
#include "game/player/PlayerMovement.hpp"

namespace game {

void WritePlayerReport(engine::JsonValue& j) {
    // The frog the level placed for this run.
    LevelSpawner* spawner = LevelSpawner::Instance();
    engine::GameObject* frog = spawner ? spawner->player.Get() : nullptr;
    if (frog) {
        engine::Vec3 p = frog->transform().position();
        j["frog"] = {{"x", engine::ShortestFloatAsDouble(p.x)}, {"y", engine::ShortestFloatAsDouble(p.y)}};
    } else {
        j["frog"] = nullptr;
    }
    // Launches of this run's frog.
    const auto* movement = frog ? frog->GetComponent<PlayerMovement>() : nullptr;
    j["jumps"] = movement ? engine::JsonValue(movement->launchCount()) : engine::JsonValue(nullptr);
}

} // namespace game
