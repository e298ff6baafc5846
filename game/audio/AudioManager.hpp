#pragma once
// Plays the game's sound effects on one effect source (the AudioSource on the
// same object), so every caller shares the same mute switch and mixer voice.

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

#include <memory>
#include <string>

namespace game {

class AudioManager : public engine::Component {
public:
    /// The registered manager: the first created that still exists; null when none.
    static AudioManager* Instance() { return instance_.Get(); }

    /// Plays `clip` once over whatever is playing; nothing for an absent clip.
    void PlaySound(const std::shared_ptr<engine::AudioClip>& clip);

    void Awake() override;
    std::string TypeName() const override { return "AudioManager"; }

private:
    static inline engine::Ref<AudioManager> instance_;
    engine::Ref<engine::AudioSource> audioSource_;
};

} // namespace game
