#include "engine/window/SoundMixer.hpp"

#include "engine/core/Log.hpp"

#include <algorithm>
#include <cmath>
#include <set>

namespace engine {

namespace {
int BytesPerSample(Uint16 format) { return SDL_AUDIO_BITSIZE(format) / 8; }
} // namespace

SoundMixer::~SoundMixer() { Close(); }

bool SoundMixer::Open() {
    if (open_) return true;
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Info("No sound device ({0}); playing silently.", std::string(Mix_GetError()));
        return false;
    }
    Mix_QuerySpec(&frequency_, &format_, &channelsOut_);
    Mix_AllocateChannels(32);
    open_ = true;
    return true;
}

void SoundMixer::Close() {
    if (!open_) return;
    for (auto& [id, p] : channels_) Stop(p);
    channels_.clear();
    for (auto& [file, chunk] : clips_)
        if (chunk) Mix_FreeChunk(chunk);
    clips_.clear();
    Mix_CloseAudio();
    open_ = false;
}

Mix_Chunk* SoundMixer::Clip(const std::string& file) {
    auto it = clips_.find(file);
    if (it != clips_.end()) return it->second;
    Mix_Chunk* chunk = Mix_LoadWAV(file.c_str());
    if (!chunk) Log::Warning("Sound '{0}' could not be loaded: {1}", file, std::string(Mix_GetError()));
    clips_[file] = chunk;
    return chunk;
}

void SoundMixer::Stop(Playing& p) {
    if (p.channel >= 0) Mix_HaltChannel(p.channel);
    if (p.tail) Mix_FreeChunk(p.tail); // frees the header only: the samples belong to the clip
    p.tail = nullptr;
    p.channel = -1;
}

bool SoundMixer::Start(const AudioVoice& voice, Playing& p) {
    if (!voice.clip || voice.clip->filePath().empty()) return false;
    p.file = voice.clip->filePath().string();
    Mix_Chunk* clip = Clip(p.file);
    if (!clip) return false;
    p.loop = voice.loop;
    // Start part-way through by playing the tail of the decoded samples.
    Uint32 frameBytes = static_cast<Uint32>(BytesPerSample(format_) * std::max(1, channelsOut_));
    double seconds = std::max(0.0, voice.position);
    Uint32 offset = static_cast<Uint32>(seconds * frequency_) * frameBytes;
    Mix_Chunk* toPlay = clip;
    if (offset > 0) {
        if (offset >= clip->alen) {
            if (!voice.loop) return false; // already past the end
            offset %= clip->alen;
            offset -= offset % frameBytes;
        }
        p.tail = Mix_QuickLoad_RAW(clip->abuf + offset, clip->alen - offset);
        if (!p.tail) return false;
        toPlay = p.tail;
    }
    // A looping clip started part-way plays its tail once, then loops whole (see Sync).
    int loops = voice.loop && !p.tail ? -1 : 0;
    p.channel = Mix_PlayChannel(-1, toPlay, loops);
    if (p.channel < 0) {
        Stop(p);
        return false;
    }
    return true;
}

void SoundMixer::Sync(const std::vector<AudioVoice>& voices) {
    if (!open_) return;
    // First settle channels that went quiet since the last frame, before any new
    // sound may be given one of them.
    for (auto& [id, p] : channels_) {
        if (p.channel < 0 || Mix_Playing(p.channel)) continue;
        if (p.tail) {
            Mix_FreeChunk(p.tail);
            p.tail = nullptr;
            if (p.loop) {
                // The tail of a looping clip ended: loop the whole clip from here on.
                p.channel = Mix_PlayChannel(p.channel, Clip(p.file), -1);
                continue;
            }
        }
        p.channel = -1; // finished; the engine drops the voice soon
    }
    std::set<uint64_t> present;
    for (const AudioVoice& v : voices) {
        present.insert(v.id);
        auto it = channels_.find(v.id);
        if (it == channels_.end()) {
            Playing p;
            if (!Start(v, p)) continue;
            it = channels_.emplace(v.id, p).first;
        }
        Playing& p = it->second;
        if (p.channel < 0) continue;
        Mix_Volume(p.channel, static_cast<int>(std::lround(std::clamp(v.volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
        if (v.paused && !Mix_Paused(p.channel))
            Mix_Pause(p.channel);
        else if (!v.paused && Mix_Paused(p.channel))
            Mix_Resume(p.channel);
    }
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (!present.count(it->first)) {
            Stop(it->second);
            it = channels_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine
