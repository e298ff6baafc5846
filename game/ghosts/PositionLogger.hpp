#pragma once
// Records the run into "PlayerPositionLog.txt" in the data folder, one line
// per sample (PlayerStateFiles), from its creation on: every `frameInterval`
// frames it appends one sample of the logger's object. The file is never
// emptied: each logger goes on after the lines already there.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ghosts/PlayerStateSampler.hpp"

#include <filesystem>
#include <fstream>
#include <memory>

namespace game {

class PlayerMovement;
struct PlayerTrail;

class PositionLogger : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Frames from one sample to the next.
    int frameInterval = 16;
    engine::Ref<PlayerMovement> player;
    engine::Ref<engine::SpriteRenderer> spriteRenderer;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;
    /// The trail recorded.
    std::shared_ptr<const PlayerTrail> currentPlayerTrail;

    /// The file written.
    static std::filesystem::path FilePath();
    int samplesWritten() const { return samples_; }

    void Awake() override;
    void Update() override;

private:
    void TakeSample();

    PlayerStateSampler sampler_;
    std::ofstream file_;
    int frameCounter_ = 0;
    int samples_ = 0;
    bool failureLogged_ = false;
};

} // namespace game
