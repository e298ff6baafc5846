#include "game/ghosts/PositionLoggerJSON.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/AtomicFile.hpp"
#include "engine/util/Paths.hpp"
#include "game/player/PlayerMovement.hpp"

namespace game {

std::filesystem::path PositionLoggerJSON::FilePath() {
    return engine::Paths::DataDir() / PlayerStateFiles::kJsonLogName;
}

void PositionLoggerJSON::Update() {
    if (++frameCounter_ >= frameInterval) {
        TakeSample();
        frameCounter_ = 0;
    }
}

void PositionLoggerJSON::TakeSample() {
    playerStateData_.states.push_back(
        sampler_.Take(transform(), player.Get(), spriteRenderer.Get(), costumeRenderer.Get(), currentPlayerTrail));
    std::string text;
    try {
        text = PlayerStateFiles::ToJson(playerStateData_);
    } catch (const engine::JsonError& e) {
        // Only a position that is no finite number gets here: that sample is left out.
        playerStateData_.states.pop_back();
        engine::Log::Error("A position sample cannot be written: {0}", e.what());
        return;
    }
    // Not flushed to the disk at every sample: the rename alone keeps the
    // log whole through a crash of the game.
    const std::string error = engine::WriteFileAtomically(FilePath(), text, false);
    if (error.empty()) {
        failureLogged_ = false;
    } else if (!failureLogged_) {
        engine::Log::Error("The position log cannot be written: {0}", error);
        failureLogged_ = true;
    }
}

} // namespace game

DAYLILY_COMPONENT(game::PositionLoggerJSON) {
    using T = game::PositionLoggerJSON;
    d.Field("frameInterval", &T::frameInterval);
    d.Field("player", &T::player);
    d.Field("spriteRenderer", &T::spriteRenderer);
    d.Field("costumeRenderer", &T::costumeRenderer);
    d.Field("currentPlayerTrail", &T::currentPlayerTrail);
}
