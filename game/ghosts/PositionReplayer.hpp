#pragma once
// Replays a text log (PositionLogger's form) installed with the app, from
// creation on, at twice the recorded speed: the object moves from sample to
// sample, one segment per pair, advancing by the frame time each frame; the
// skin and costume of a sample are shown (when found) as its segment begins;
// the first sample's trail is set up once. A segment of no length (equal or
// falling time stamps) is passed in an instant. The replay ends on the last
// sample's position.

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
#include <vector>

namespace game {

class PositionReplayer : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The recording played.
    std::shared_ptr<const engine::TextAsset> replayFile;
    engine::Ref<engine::GameObject> trailRenderer;
    engine::Ref<engine::ParticleSystem> trailEffect;
    engine::Ref<engine::SpriteRenderer> costumeRenderer;

    /// The recorded time of a segment, divided by this, is its time in the replay.
    static constexpr float kSpeed = 2.0f;

    const std::vector<PlayerState>& states() const { return states_; }
    /// The sample where the segment playing begins.
    int currentIndex() const { return currentIndex_; }
    bool finished() const { return finished_; }

    void Awake() override;

private:
    void StartPlayback();
    engine::Routine Playback();
    void ShowSprites(const PlayerState& state);

    LocalReplay::Trails availableTrails_;
    std::vector<PlayerState> states_;
    engine::Ref<engine::SpriteRenderer> spriteRenderer_;
    int currentIndex_ = 0;
    bool finished_ = false;
};

} // namespace game
