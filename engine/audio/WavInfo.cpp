/*
 * Finds the format and sample data size of a WAVE file by stepping from one chunk header to the
 * next. Parse (memory) and ReadFile (disk) each wrap their source in a small read callback and
 * pass it, with the total size, to ParseChunks, which fills a WavInfo. The callback returns false
 * when it cannot deliver all the bytes asked for. On failure the partly filled WavInfo is dropped
 * and the caller gets nullopt.
 */
#include "engine/audio/WavInfo.hpp"

#include <cstring>
#include <fstream>
#include <vector>

namespace engine {

namespace {

// Assembles the bytes lowest first, so neither the host's byte order nor alignment matters: 0x44
// 0xAC gives 0xAC44 = 44100.
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
// Each byte is widened to unsigned before its shift; as a plain int, p[3] << 24 could reach the
// sign bit.
uint32_t U32(const uint8_t* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

bool Fail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// Walks the chunks through a reader that can fetch `n` bytes at an offset; the
// data chunk is measured, never read. Shared by the memory and file forms.
template <typename Read>
bool ParseChunks(uint64_t totalSize, Read&& read, WavInfo& info, std::string* error) {
    uint8_t head[12];
    if (totalSize < 12 || !read(0, head, 12)) return Fail(error, "file too short for a RIFF header");
    if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0)
        return Fail(error, "not a RIFF/WAVE file");

    bool haveFormat = false, haveData = false;
    // Kept in 64 bits so that adding a chunk size near 4 GiB cannot wrap round and send the walk
    // backwards.
    uint64_t offset = 12;
    // Stops once both chunks are seen, in either order; other chunks are stepped over.
    while (offset + 8 <= totalSize && !(haveFormat && haveData)) {
        uint8_t chunk[8];
        if (!read(offset, chunk, 8)) break;
        uint32_t size = U32(chunk + 4);
        uint64_t body = offset + 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > totalSize) return Fail(error, "format chunk too short");
            uint8_t fmt[16];
            if (!read(body, fmt, 16)) return Fail(error, "format chunk unreadable");
            info.format = U16(fmt);
            info.channels = U16(fmt + 2);
            info.sampleRate = U32(fmt + 4);
            info.blockAlign = U16(fmt + 12);
            info.bitsPerSample = U16(fmt + 14);
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // A file cut short (or a streaming writer's 0xFFFFFFFF) holds only what is there.
            uint64_t available = totalSize - body;
            info.dataBytes = static_cast<uint32_t>(size <= available ? size : available);
            haveData = true;
        }
        // A chunk of size 5 with its body at 20 puts the next header at 20 + 5 + 1 = 26.
        offset = body + size + (size & 1u); // chunks are padded to even sizes
    }
    if (!haveFormat) return Fail(error, "no format chunk");
    if (!haveData) return Fail(error, "no data chunk");
    // Block align and sample rate are divisors in FrameCount and LengthSeconds.
    if (info.channels == 0 || info.sampleRate == 0 || info.blockAlign == 0)
        return Fail(error, "format chunk has zero channels, rate or frame size");
    return true;
}

} // namespace

std::optional<WavInfo> WavInfo::Parse(std::span<const uint8_t> bytes, std::string* error) {
    WavInfo info;
    auto read = [&](uint64_t at, uint8_t* out, size_t n) {
        if (at + n > bytes.size()) return false;
        std::memcpy(out, bytes.data() + at, n);
        return true;
    };
    if (!ParseChunks(bytes.size(), read, info, error)) return std::nullopt;
    return info;
}

std::optional<WavInfo> WavInfo::ReadFile(const std::filesystem::path& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open file";
        return std::nullopt;
    }
    in.seekg(0, std::ios::end);
    auto end = in.tellg();
    if (end < 0) {
        if (error) *error = "cannot read file size";
        return std::nullopt;
    }
    uint64_t size = static_cast<uint64_t>(end);
    auto read = [&](uint64_t at, uint8_t* out, size_t n) {
        // A short read leaves the stream's eof and fail bits set, and the next seek would fail
        // without this.
        in.clear();
        in.seekg(static_cast<std::streamoff>(at));
        in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<size_t>(in.gcount()) == n;
    };
    WavInfo info;
    if (!ParseChunks(size, read, info, error)) return std::nullopt;
    return info;
}

} // namespace engine
