#pragma once
// The format and length of a RIFF/WAVE file, read from its header chunks only
// (no samples are decoded: the headless engine needs lengths, the window's mixer
// decodes the sound itself).

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>

namespace engine {

struct WavInfo {
    uint16_t format = 0; // 1 = PCM, 3 = IEEE float, 0xFFFE = extensible
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    uint16_t bitsPerSample = 0;
    uint16_t blockAlign = 0; // bytes of one frame (all channels)
    uint32_t dataBytes = 0;  // size of the sample data

    uint64_t FrameCount() const { return blockAlign ? dataBytes / blockAlign : 0; }
    double LengthSeconds() const { return sampleRate ? static_cast<double>(FrameCount()) / sampleRate : 0.0; }

    /// Reads the header of a WAVE file in memory. On failure returns nothing and
    /// puts the reason in `error` (when given).
    static std::optional<WavInfo> Parse(std::span<const uint8_t> bytes, std::string* error = nullptr);
    /// Reads the file's header chunks (the sample data is skipped, not read).
    static std::optional<WavInfo> ReadFile(const std::filesystem::path& path, std::string* error = nullptr);
};

} // namespace engine
