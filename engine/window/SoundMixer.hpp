#pragma once
// Plays what the engine's AudioSystem says should be heard, with SDL_mixer.
// Once per frame the window passes the voices: a new id starts its clip at the
// voice's position on a free channel, a known id takes the voice's volume and
// paused flag, an id no longer listed is stopped. Clips are decoded once per
// file and kept. Without a sound device Open fails quietly and Sync does
// nothing: the game plays silently.

#include "engine/audio/AudioVoice.hpp"

#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class SoundMixer {
public:
    SoundMixer() = default;
    ~SoundMixer();
    SoundMixer(const SoundMixer&) = delete;
    SoundMixer& operator=(const SoundMixer&) = delete;

    /// Opens the sound device (the SDL audio subsystem must be initialised); false when there is none.
    bool Open();
    void Close();
    bool isOpen() const { return open_; }

    void Sync(const std::vector<AudioVoice>& voices);
    /// Voices currently sounding (tests).
    int playingCount() const { return static_cast<int>(channels_.size()); }

private:
    struct Playing {
        int channel = -1;
        Mix_Chunk* tail = nullptr; // the part after a start position (aliases the clip's samples)
        bool loop = false;
        std::string file;
    };
    Mix_Chunk* Clip(const std::string& file);
    void Stop(Playing& p);
    bool Start(const AudioVoice& voice, Playing& p);

    bool open_ = false;
    int frequency_ = 0;
    Uint16 format_ = 0;
    int channelsOut_ = 0;
    std::map<std::string, Mix_Chunk*> clips_; // null: failed to load
    std::map<uint64_t, Playing> channels_;
};

} // namespace engine
