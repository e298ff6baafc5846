#pragma once
// Advances every audio source and tells the mixer what should be heard.
//
// Add it once, like any engine system:
//     engine.AddSystem(std::make_unique<AudioSystem>());
// At each frame's start (OnFrameBegin) it moves every enabled source on by the
// real time that passed (the frame time; the time scale does not apply), stops
// clips at their natural end and drops finished one-shots. At the frame's end
// (OnFrameEnd) it starts sources waiting for play-on-awake and gives every new
// playback of the frame a voice id, so the mixer hears it right after the frame.
//
// The mixer (the window front-end) reads Voices() once per frame, after
// Engine::RunFrame, and for each voice:
//   - an id it has not seen: start voice.clip->filePath() at voice.position;
//   - an id it has seen: apply volume and paused;
//   - an id that is gone: stop that sound.
// Headless runs use the same state and play nothing.

#include "engine/audio/AudioVoice.hpp"
#include "engine/core/EngineSystem.hpp"

#include <cstdint>
#include <vector>

namespace engine {

class AudioSystem : public EngineSystem {
public:
    void OnFrameBegin() override;
    void OnFrameEnd() override;

    /// What should be heard now: playing and paused source clips first, then
    /// one-shots, in the order of the sources' creation.
    std::vector<AudioVoice> Voices() const;

    /// Holds every source where it is (positions stop, nothing is heard).
    void SetPaused(bool paused) { paused_ = paused; }
    bool paused() const { return paused_; }
    /// Silences everything while time goes on.
    void SetMuted(bool muted) { muted_ = muted; }
    bool muted() const { return muted_; }
    /// Scales every voice (clamped to 0..1).
    void SetVolume(float volume);
    float volume() const { return volume_; }

private:
    bool paused_ = false;
    bool muted_ = false;
    float volume_ = 1.0f;
    uint64_t nextVoiceId_ = 0;
};

} // namespace engine
