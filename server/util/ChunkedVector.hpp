#pragma once
// A growable array in fixed-size chunks: growing never moves what is stored,
// so a structure of a million elements grows without a pause to copy them all
// (and without holding the old and the new copy at once). Elements are
// value-initialised, one chunk at a time.

#include <cstddef>
#include <memory>
#include <vector>

namespace server {

template <typename T, unsigned ChunkBits = 16>
class ChunkedVector {
public:
    static constexpr std::size_t ChunkSize = std::size_t(1) << ChunkBits;

    std::size_t Size() const { return size_; }
    bool Empty() const { return size_ == 0; }

    T& operator[](std::size_t i) { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }
    const T& operator[](std::size_t i) const { return chunks_[i >> ChunkBits][i & (ChunkSize - 1)]; }

    /// Returns the new element's index.
    std::size_t PushBack(const T& value) {
        if ((size_ & (ChunkSize - 1)) == 0 && (size_ >> ChunkBits) == chunks_.size()) {
            chunks_.push_back(std::make_unique<T[]>(ChunkSize));
        }
        (*this)[size_] = value;
        return size_++;
    }

    void Clear() {
        chunks_.clear();
        size_ = 0;
    }

private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    std::size_t size_ = 0;
};

} // namespace server
