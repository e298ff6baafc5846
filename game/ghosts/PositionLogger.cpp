#include "game/ghosts/PositionLogger.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Paths.hpp"
#include "game/player/PlayerMovement.hpp"

namespace game {

std::filesystem::path PositionLogger::FilePath() { return engine::Paths::DataDir() / PlayerStateFiles::kTextLogName; }

void PositionLogger::Awake() {
    // Every logger adds to what earlier ones wrote. Where a session's lines
    // follow another's the time stamps fall back (the game clock restarts
    // with every launch); the text replay takes such a step at once.
    file_.open(FilePath(), std::ios::out | std::ios::app | std::ios::binary);
    if (!file_) {
        engine::Log::Error("The position log {0} cannot be written.", FilePath().string());
        failureLogged_ = true;
    }
}

void PositionLogger::Update() {
    if (++frameCounter_ >= frameInterval) {
        TakeSample();
        frameCounter_ = 0;
    }
}

void PositionLogger::TakeSample() {
    const PlayerState state =
        sampler_.Take(transform(), player.Get(), spriteRenderer.Get(), costumeRenderer.Get(), currentPlayerTrail);
    if (!file_) return;
    file_ << PlayerStateFiles::ToTextLine(state);
    file_.flush();
    if (!file_) {
        if (!failureLogged_) engine::Log::Error("The position log {0} cannot be written.", FilePath().string());
        failureLogged_ = true;
        return;
    }
    ++samples_;
}

} // namespace game

DAYLILY_COMPONENT(game::PositionLogger) {
    using T = game::PositionLogger;
    d.Field("frameInterval", &T::frameInterval);
    d.Field("player", &T::player);
    d.Field("spriteRenderer", &T::spriteRenderer);
    d.Field("costumeRenderer", &T::costumeRenderer);
    d.Field("currentPlayerTrail", &T::currentPlayerTrail);
}
