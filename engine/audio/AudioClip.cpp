/*
 * Builds clips from what WavInfo reads of a file. The Load overloads turn an asset path into a
 * file path for LoadFile, which logs a failure and returns null, while the asset registry's loader
 * hands its error text back instead. Both routes set the clip's source after construction, since
 * the constructor takes none.
 */
#include "engine/audio/AudioClip.hpp"

#include "engine/audio/WavInfo.hpp"
#include "engine/content/Assets.hpp"
#include "engine/core/Log.hpp"
#include "engine/render/AssetPath.hpp"
#include "engine/util/Paths.hpp"

namespace engine {

// Negative lengths become 0, and so does NaN, for which the comparison is false.
AudioClip::AudioClip(std::string name, double lengthSeconds, int frequency, int channels)
    : name_(std::move(name)), length_(lengthSeconds > 0.0 ? lengthSeconds : 0.0), frequency_(frequency),
      channels_(channels) {}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath) {
    return Load(assetPath, Paths::AssetsDir());
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& assetPath, const std::filesystem::path& assetsDir) {
    // Must come before the join: with an absolute right-hand path, operator/ would discard
    // assetsDir.
    if (!AssetPath::IsValid(assetPath)) {
        Log::Error("Audio clip path \"{0}\" is not a relative asset path.", assetPath);
        return nullptr;
    }
    std::filesystem::path file = assetsDir / assetPath;
    // Appends to the name instead of replacing an extension, so "jump.v2" becomes "jump.v2.wav".
    if (!assetPath.ends_with(".wav")) file += ".wav";
    auto clip = LoadFile(file);
    if (clip) clip->assetPath_ = assetPath;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::LoadFile(const std::filesystem::path& file, std::string name) {
    std::string error;
    auto info = WavInfo::ReadFile(file, &error);
    if (!info) {
        Log::Error("Cannot load audio clip {0}: {1}.", file.string(), error);
        return nullptr;
    }
    if (name.empty()) name = file.stem().string();
    auto clip = std::make_shared<AudioClip>(std::move(name), info->LengthSeconds(), static_cast<int>(info->sampleRate),
                                            info->channels);
    clip->filePath_ = file;
    return clip;
}

} // namespace engine

// Clip fields in content ("Sounds/jump") load through the asset registry.
namespace {
// Logs nothing itself: on failure the reason is left in error for the caller.
std::shared_ptr<engine::AudioClip> LoadClipAsset(const engine::AssetSource& source, std::string& error) {
    auto info = engine::WavInfo::ReadFile(source.file, &error);
    if (!info) return nullptr;
    auto clip = std::make_shared<engine::AudioClip>(source.file.stem().string(), info->LengthSeconds(),
                                                    static_cast<int>(info->sampleRate), info->channels);
    clip->SetSource(source.path, source.file);
    return clip;
}
} // namespace

DAYLILY_ASSET_TYPE(engine::AudioClip, "AudioClip", &LoadClipAsset, ".wav")
