#pragma once
// One sound that should be heard now, as AudioSystem reports it to the mixer.

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <memory>

namespace engine {

struct AudioVoice {
    /// Stable while the sound plays on without a jump; a new id means "start
    /// this clip at `position`" (a new Play, a seek, the next one-shot).
    uint64_t id = 0;
    std::shared_ptr<AudioClip> clip;
    /// Seconds into the clip as of the frame just run.
    double position = 0.0;
    /// Effective volume 0..1: source volume x one-shot scale x master volume,
    /// 0 while the source or the whole audio is muted (the sound goes on silently).
    float volume = 1.0f;
    bool loop = false;
    /// Held (the source is paused, or all audio is paused): keep the place, make no sound.
    bool paused = false;
    /// A one-shot laid over its source's clip, rather than the source's own clip.
    bool oneShot = false;
};

} // namespace engine
