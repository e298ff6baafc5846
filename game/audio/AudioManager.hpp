#pragma once
// Plays the game's sound effects on one effect source (the AudioSource on the
// same object), so every caller shares the same mute switch and mixer voice,
// and holds the mute switches of effects and music.
//
// It lives for the whole process: the first one created becomes the instance
// and keeps its object across scene reloads; the copy each reloaded scene
// brings removes itself.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <memory>

namespace game {

class AudioManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// The registered manager; null when none exists.
    static AudioManager* Instance() { return instance_.Get(); }

    /// The music's source (the playlist's, set in the scene).
    engine::Ref<engine::AudioSource> musicSource;

    /// Plays `clip` once over whatever is playing; nothing for an absent clip.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);
    /// Mutes the effect source when false, unmutes it when true; nothing without a source.
    void SetSoundEnabled(bool enabled);
    /// The same on the music source.
    void SetMusicEnabled(bool enabled);

    engine::AudioSource* effectSource() const { return audioSource_.Get(); }

    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<AudioManager> instance_;
    engine::Ref<engine::AudioSource> audioSource_;
};

} // namespace game
