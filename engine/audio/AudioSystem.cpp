#include "engine/audio/AudioSystem.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Engine.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
template <typename F>
void ForEachActiveSource(F&& f) {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    // The engine's list of sources, in creation order. Index loop: a source's
    // play may not add components, but stay safe if the list grows.
    const auto& sources = engine->ComponentsOf<AudioSource>();
    for (size_t i = 0; i < sources.size(); ++i)
        if (auto* s = static_cast<AudioSource*>(sources[i]); s && s->isActiveAndEnabled()) f(*s);
}
} // namespace

void AudioSystem::OnFrameBegin() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    // Time since the previous frame began (0 before the first frame). Every
    // frame lasts exactly the configured frame time; the double keeps long songs exact.
    double elapsed = engine->time().frameCount > 0 ? engine->config().frameTime : 0.0;
    if (paused_) return;
    ForEachActiveSource([&](AudioSource& s) { s.AdvanceAudio(elapsed); });
}

void AudioSystem::OnFrameEnd() {
    ForEachActiveSource([&](AudioSource& s) {
        if (s.TakePendingAutoPlay()) s.Play();
        s.AssignVoiceIds(nextVoiceId_);
    });
}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

std::vector<AudioVoice> AudioSystem::Voices() const {
    std::vector<AudioVoice> clips, shots;
    float master = muted_ ? 0.0f : volume_;
    ForEachActiveSource([&](AudioSource& s) {
        float sourceVolume = s.mute ? 0.0f : std::clamp(s.volume, 0.0f, 1.0f) * master;
        if ((s.isPlaying() || s.isPaused()) && s.voiceId() != 0)
            clips.push_back(AudioVoice{s.voiceId(), s.clip(), s.timeAsDouble(), sourceVolume, s.loop,
                                       paused_ || s.isPaused(), false});
        for (const auto& shot : s.oneShots())
            if (shot.voiceId != 0)
                shots.push_back(AudioVoice{shot.voiceId, shot.clip, shot.position,
                                           sourceVolume * std::clamp(shot.volumeScale, 0.0f, 1.0f), false, paused_,
                                           true});
    });
    clips.insert(clips.end(), shots.begin(), shots.end());
    return clips;
}

} // namespace engine
