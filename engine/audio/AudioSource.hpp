#pragma once
// A sound player on a scene object: one clip with a playback position, plus any
// number of one-shot sounds laid over it. The state is kept by the engine and
// advanced by AudioSystem each frame (in real time: the time scale does not
// slow sounds), so the headless engine knows exactly what would be heard.
//
// Playback:
//   Play()      starts the clip from time() (0 after Stop or a new clip; a clip
//               that ran to its end starts over); restarts a playing clip from 0.
//   Pause()     keeps the position; UnPause() or Play() goes on from there.
//   Stop()      stops and rewinds to 0.
//   SetTime(t)  seeks (clamped to the clip).
// A non-looping clip that plays to its natural end stops with time() equal to
// length() and ended() true, until the next Play, Stop, seek or clip change.
// Mute silences the source (clip and one-shots) but time goes on.
//
// With playOnAwake the clip starts at the first audio step after the source is
// enabled, so a component that clears playOnAwake while its scene is built
// keeps the source quiet. Disabling the source stops it and its one-shots.

#include "engine/audio/AudioClip.hpp"
#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class AudioSource : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // Settings (content fields).
    float volume = 1.0f; // 0..1
    bool loop = false;
    bool mute = false;
    bool playOnAwake = true;

    const std::shared_ptr<AudioClip>& clip() const { return clip_; }
    /// Stops the source and puts the clip at position 0 (the same clip again does nothing).
    void SetClip(std::shared_ptr<AudioClip> clip);

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    /// Plays the clip once over whatever is playing; null does nothing.
    void PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale = 1.0f);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    /// Stopped at the natural end of a non-looping clip.
    bool ended() const { return ended_; }
    /// Playback position in seconds.
    float time() const { return static_cast<float>(time_); }
    double timeAsDouble() const { return time_; }
    void SetTime(float seconds);
    /// The clip's length (0 without a clip).
    float length() const { return clip_ ? clip_->length() : 0.0f; }

    struct OneShot {
        std::shared_ptr<AudioClip> clip;
        float volumeScale = 1.0f;
        double position = 0.0;
        uint64_t voiceId = 0; // given by AudioSystem
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }

    /// Identifies the current playback to the mixer: 0 until AudioSystem
    /// names it, and renewed at every Play or seek (so the mixer restarts there).
    uint64_t voiceId() const { return voiceId_; }

    // Called by AudioSystem.
    void AdvanceAudio(double seconds);
    void AssignVoiceIds(uint64_t& nextId);
    bool TakePendingAutoPlay();

    void OnEnable() override;
    void OnDisable() override;

private:
    DAYLILY_CONTENT_ACCESS
    enum class State { Stopped, Playing, Paused };
    // The mixer sees a new voice id and starts playing at time_.
    void NewVoice() { voiceId_ = 0; }

    std::shared_ptr<AudioClip> clip_;
    State state_ = State::Stopped;
    double time_ = 0.0;
    bool ended_ = false;
    bool pendingAutoPlay_ = false;
    uint64_t voiceId_ = 0;
    std::vector<OneShot> oneShots_;
};

} // namespace engine
