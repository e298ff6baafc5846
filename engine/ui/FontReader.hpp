#pragma once
// Bounds-checked big-endian reads over a font file: a damaged font reads as
// zeros past its end instead of reading outside the buffer (callers check Has).

#include <cstddef>
#include <cstdint>
#include <span>

namespace engine {

class FontReader {
public:
    explicit FontReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    bool Has(size_t at, size_t n) const { return at <= bytes_.size() && n <= bytes_.size() - at; }
    uint16_t U16(size_t at) const {
        return Has(at, 2) ? static_cast<uint16_t>((bytes_[at] << 8) | bytes_[at + 1]) : 0;
    }
    int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
    uint32_t U32(size_t at) const { return Has(at, 4) ? (static_cast<uint32_t>(U16(at)) << 16) | U16(at + 2) : 0; }
    size_t size() const { return bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
};

} // namespace engine
