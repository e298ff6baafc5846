#pragma once
// A sound asset: its name, the file the mixer plays and its length. Loading
// reads only the WAVE header, so clips work the same with and without a
// sound device.
//
//   auto jump = AudioClip::Load("Sounds/jump");   // <assets>/Sounds/jump.wav
//   float seconds = jump->length();
//
// Clips are shared (std::shared_ptr): sources and one-shots keep the clip alive.

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class AudioClip {
public:
    /// A clip of a given length with no file behind it (tests, generated sounds).
    AudioClip(std::string name, double lengthSeconds, int frequency = 44100, int channels = 1);

    /// Loads "Sounds/jump" from the assets folder (".wav" is added unless the
    /// path ends in it). The path must be a valid asset path (AssetPath.hpp), so
    /// it cannot leave the assets folder. Missing or unreadable files are logged
    /// as an error and give null.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath);
    /// Same, from a given assets folder.
    static std::shared_ptr<AudioClip> Load(const std::string& assetPath, const std::filesystem::path& assetsDir);
    /// Loads a WAVE file by its file path; `name` defaults to the file's stem.
    static std::shared_ptr<AudioClip> LoadFile(const std::filesystem::path& file, std::string name = {});

    /// The asset's name: the last part of its path, without extension ("jump").
    const std::string& name() const { return name_; }
    /// The asset path it was loaded by ("Sounds/jump"); empty for a clip without file.
    const std::string& assetPath() const { return assetPath_; }
    /// The file the mixer plays; empty for a clip without file.
    const std::filesystem::path& filePath() const { return filePath_; }
    /// Length in seconds.
    float length() const { return static_cast<float>(length_); }
    double lengthAsDouble() const { return length_; }
    int frequency() const { return frequency_; }
    int channels() const { return channels_; }

    /// Names the asset path and file a clip came from (loaders).
    void SetSource(std::string assetPath, std::filesystem::path file) {
        assetPath_ = std::move(assetPath);
        filePath_ = std::move(file);
    }

private:
    std::string name_;
    std::string assetPath_;
    std::filesystem::path filePath_;
    double length_ = 0.0;
    int frequency_ = 0;
    int channels_ = 0;
};

} // namespace engine
