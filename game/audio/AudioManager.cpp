#include "game/audio/AudioManager.hpp"

#include "engine/core/GameObject.hpp"

namespace game {

void AudioManager::Awake() {
    if (!instance_) instance_ = this;
    audioSource_ = gameObject()->GetComponent<engine::AudioSource>();
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = audioSource_.Get()) source->PlayOneShot(clip);
}

} // namespace game
