#pragma once
// What one read of the cloud key-value store came to: the stored value, a key
// that is not stored, or a read that failed. Callers that write back what they
// read use this to leave stored data alone after a failed read, instead of
// taking "nothing" for "never saved" and overwriting it with less.

#include <string>
#include <utility>

namespace game {

enum class CloudLoadStatus { Present, Absent, Failed };

template <typename T>
struct CloudLoadResult {
    CloudLoadStatus status = CloudLoadStatus::Failed;
    /// The stored value; meaningful only when present.
    T value{};
    /// The failure's message when the read failed.
    std::string error;

    static CloudLoadResult Present(T stored) { return {CloudLoadStatus::Present, std::move(stored), {}}; }
    static CloudLoadResult Absent() { return {CloudLoadStatus::Absent, T{}, {}}; }
    static CloudLoadResult Failed(std::string message) { return {CloudLoadStatus::Failed, T{}, std::move(message)}; }

    bool IsPresent() const { return status == CloudLoadStatus::Present; }
    bool IsAbsent() const { return status == CloudLoadStatus::Absent; }
    bool IsFailed() const { return status == CloudLoadStatus::Failed; }
};

} // namespace game
