/*
 * Keeps the playback state of one clip and a list of one-shots, and moves both on by the time it
 * is handed. A voice id of 0 marks a playback not yet named: Play and a seek while playing reset
 * it, AssignVoiceIds fills it in, and only then does AdvanceAudio let time pass. Enabling the
 * source merely raises a flag, which TakePendingAutoPlay consumes later.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/content/ComponentRegistry.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Frame times summed in double fall a hair short of a clip's length (30 x 1/60
// is 0.49999999999999994): a nanosecond short of the end is the end.
constexpr double kEndSlack = 1e-9;
} // namespace

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    if (clip == clip_) return;
    clip_ = std::move(clip);
    state_ = State::Stopped;
    time_ = 0.0;
    ended_ = false;
    voiceId_ = 0;
}

void AudioSource::Play() {
    if (!clip_) return;
    if (state_ == State::Paused) {
        UnPause(); // the same playback goes on
        return;
    }
    // A position set while stopped survives: SetTime(2) and then Play starts a longer clip at 2
    // seconds.
    if (state_ == State::Playing || time_ >= clip_->lengthAsDouble()) time_ = 0.0;
    state_ = State::Playing;
    ended_ = false;
    NewVoice();
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    time_ = 0.0;
    ended_ = false;
    voiceId_ = 0;
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    oneShots_.push_back(OneShot{std::move(clip), volumeScale, 0.0, 0});
}

void AudioSource::SetTime(float seconds) {
    double len = clip_ ? clip_->lengthAsDouble() : 0.0;
    // NaN and infinities count as 0, and without a clip the upper bound is 0 too.
    time_ = std::clamp(static_cast<double>(std::isfinite(seconds) ? seconds : 0.0f), 0.0, len);
    ended_ = false;
    if (state_ == State::Playing) NewVoice();
}

void AudioSource::AdvanceAudio(double seconds) {
    // A playback the mixer has not been told of yet (no voice id) has not
    // started sounding: it starts where it is.
    if (state_ == State::Playing && clip_ && voiceId_ != 0) {
        double len = clip_->lengthAsDouble();
        time_ += seconds;
        if (time_ >= len - kEndSlack) {
            // fmod keeps the overshoot, so a 2 second loop at 1.9 moved on by 0.2 continues at
            // 0.1. A zero length is kept out because fmod by 0 gives NaN.
            if (loop && len > 0.0) {
                time_ = std::fmod(time_, len);
            } else {
                // Setting the exact length removes any overshoot and lets the next Play see that
                // the clip ran out.
                time_ = len;
                state_ = State::Stopped;
                ended_ = true;
                voiceId_ = 0;
            }
        }
    }
    for (auto& shot : oneShots_)
        if (shot.voiceId != 0) shot.position += seconds;
    // The clip can be dereferenced because PlayOneShot refuses null.
    std::erase_if(oneShots_, [](const OneShot& s) { return s.position >= s.clip->lengthAsDouble() - kEndSlack; });
}

void AudioSource::AssignVoiceIds(uint64_t& nextId) {
    // Incrementing first means a counter starting at 0 gives 1, leaving 0 to mean unnamed.
    if (state_ != State::Stopped && voiceId_ == 0) voiceId_ = ++nextId;
    for (auto& shot : oneShots_)
        if (shot.voiceId == 0) shot.voiceId = ++nextId;
}

bool AudioSource::TakePendingAutoPlay() {
    // Cleared whatever the outcome, so one enabling gives at most one automatic start.
    bool take = pendingAutoPlay_;
    pendingAutoPlay_ = false;
    return take && playOnAwake && clip_ && state_ == State::Stopped;
}

void AudioSource::OnEnable() { pendingAutoPlay_ = true; }

void AudioSource::OnDisable() {
    Stop();
    oneShots_.clear();
    pendingAutoPlay_ = false;
}

} // namespace engine

DAYLILY_COMPONENT(engine::AudioSource) {
    d.Field("clip", &engine::AudioSource::clip_);
    d.Field("volume", &engine::AudioSource::volume);
    d.Field("loop", &engine::AudioSource::loop);
    d.Field("mute", &engine::AudioSource::mute);
    d.Field("playOnAwake", &engine::AudioSource::playOnAwake);
}
