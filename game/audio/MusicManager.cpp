#include "game/audio/MusicManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/ProcessSingleton.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <vector>

namespace game {

void MusicManager::Awake() {
    if (!engine::ClaimProcessInstance(*this, instance_)) return; // the live instance plays on
    audioSource_ = gameObject()->GetComponent<engine::AudioSource>();
    if (!audioSource_) audioSource_ = gameObject()->AddComponent<engine::AudioSource>();
    // Start() puts the right song at the right place; the source must not start on its own.
    audioSource_->playOnAwake = false;
    // Clips are loaded with the scene (only their headers are read; the mixer
    // streams the samples). A song whose file was missing (already logged by
    // the loader) is left out, so the playlist never stalls on an empty clip.
    std::erase(songs, nullptr);
}

void MusicManager::OnDestroy() {
    if (instance_.Get() == this) instance_.Reset();
}

void MusicManager::Start() {
    if (instance_.Get() != this) return;
    if (songs.empty()) {
        engine::Log::Warning("No songs assigned to the AudioPlayer script!");
        return;
    }
    engine::AudioSource* source = audioSource_.Get();
    if (!source) return;
    if (currentSongIndex_ < 0 || currentSongIndex_ >= static_cast<int>(songs.size())) currentSongIndex_ = 0;
    source->SetClip(songs[currentSongIndex_]);
    source->SetTime(savedTime_);
    if (!source->isPlaying()) source->Play();
}

void MusicManager::Update() {
    engine::AudioSource* source = audioSource_.Get();
    if (!source || !source->clip()) return;
    if (source->isPlaying()) {
        savedTime_ = source->time();
        return;
    }
    if (songs.empty()) return;
    if (source->time() >= source->length() - kEndTolerance) {
        currentSongIndex_ = (currentSongIndex_ + 1) % static_cast<int>(songs.size());
        savedTime_ = 0.0f;
        source->SetClip(songs[currentSongIndex_]);
    }
    source->Play();
}

} // namespace game

DAYLILY_COMPONENT(game::MusicManager) {
    d.Field("songs", &game::MusicManager::songs);
}
