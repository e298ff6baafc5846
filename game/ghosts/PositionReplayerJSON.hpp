#pragma once
// Replays a JSON log (PositionLoggerJSON's form) installed with the app, from
// creation on, at the recorded speed: the object moves from state to state,
// one segment per pair, advancing by the frame time each frame; the skin and
// costume of a state are shown as its segment begins, and each is logged as
// set or as not found. The first state's trail is set up once. A segment of
// no length is passed in an instant; the replay ends on the last state's
// position. Without any trail installed nothing is replayed.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/content/TextAsset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/ghosts/LocalReplay.hpp"
#include "game/ghosts/PlayerStateData.hpp"

#include <memory>

namespace game {

class PositionReplayerJSON : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The recording played.
    std::shared_ptr<const engine::TextAsset> replayFile;
    engine::Ref<engine::GameObject> trailRenderer;
    engine::Ref<engine::ParticleSystem> trailEffect;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;

    const PlayerStateData& playerStateData() const { return data_; }
    /// The state where the segment playing begins.
    int currentIndex() const { return currentIndex_; }
    bool finished() const { return finished_; }

    void Awake() override;

private:
    engine::Routine Playback();
    void ShowSprites(const PlayerState& state);

    LocalReplay::Trails availableTrails_;
    PlayerStateData data_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    int currentIndex_ = 0;
    bool finished_ = false;
};

} // namespace game
