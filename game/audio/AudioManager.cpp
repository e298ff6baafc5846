/*
 * Plays sound effects through the AudioSource on its own object and switches effects and music on
 * or off separately. The mute state lives in the two sources themselves, so PlaySound needs no
 * check of its own.
 */
#include "game/audio/AudioManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/GameObject.hpp"

namespace game {

void AudioManager::Awake() {
    audioSource_ = gameObject()->GetComponent<engine::AudioSource>();
    if (!engine::ClaimProcessInstance(*this, instance_)) return;
}

void AudioManager::OnDestroy() {
    // A surplus copy being destroyed must leave the live manager's registration in place.
    if (instance_.Get() == this) instance_.Reset();
}

void AudioManager::PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (!clip) return;
    if (auto* source = audioSource_.Get()) source->PlayOneShot(clip);
}

void AudioManager::SetSoundEnabled(bool enabled) {
    if (auto* source = audioSource_.Get()) source->mute = !enabled;
}

void AudioManager::SetMusicEnabled(bool enabled) {
    if (auto* source = musicSource.Get()) source->mute = !enabled;
}

} // namespace game

// Only the music source is registered as a field; Awake finds the effect source.
DAYLILY_COMPONENT(game::AudioManager) {
    d.Field("musicSource", &game::AudioManager::musicSource);
}
