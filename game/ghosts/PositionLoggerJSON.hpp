#pragma once
// Records the run into "PlayerPositionLog.json" in the data folder: every
// `frameInterval` frames from its creation on it adds one sample of the
// logger's object to its list and writes the whole list again. Each write
// goes to a temporary file that then replaces the log, so a crash leaves the
// last whole log, never a cut one.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ghosts/PlayerStateData.hpp"
#include "game/ghosts/PlayerStateSampler.hpp"

#include <filesystem>
#include <memory>

namespace game {

class PlayerMovement;
struct PlayerTrail;

class PositionLoggerJSON : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Frames from one sample to the next.
    int frameInterval = 16;
    engine::Ref<PlayerMovement> player;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;
    /// The trail recorded.
    std::shared_ptr<const PlayerTrail> currentPlayerTrail;

    /// Every sample taken so far.
    const PlayerStateData& playerStateData() const { return playerStateData_; }
    /// The file written.
    static std::filesystem::path FilePath();

    void Update() override;

private:
    void TakeSample();

    PlayerStateSampler sampler_;
    PlayerStateData playerStateData_;
    int frameCounter_ = 0;
    bool failureLogged_ = false;
};

} // namespace game
