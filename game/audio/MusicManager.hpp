#pragma once
// The background playlist. It lives for the whole process, like AudioManager,
// so a scene reload neither restarts nor interrupts the music: the song index
// and position stay with the one live instance.
//
// A song that plays to its end (within 0.1 s of its length) is followed by the
// next, the last by the first. A source that stopped short of the end (an
// audio interruption) is started again on the same song.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <memory>
#include <vector>

namespace game {

class MusicManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The registered playlist; null when none exists.
    static MusicManager* Instance() { return instance_.Get(); }

    /// The playlist, in order.
    std::vector<std::shared_ptr<engine::AudioClip>> songs;

    /// The song on the source (starts at 0).
    int currentSongIndex() const { return currentSongIndex_; }
    /// The source's position as of the last frame it played.
    float savedTime() const { return savedTime_; }
    engine::AudioSource* source() const { return audioSource_.Get(); }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    // A song within this much of its end counts as finished.
    static constexpr float kEndTolerance = 0.1f;

    static inline engine::Ref<MusicManager> instance_;
    engine::Ref<engine::AudioSource> audioSource_;
    int currentSongIndex_ = 0;
    float savedTime_ = 0.0f;
};

} // namespace game
