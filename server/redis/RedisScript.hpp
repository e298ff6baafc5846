#pragma once
// A Lua script that Redis runs atomically: sent once by its text, run after
// that by its digest (EVALSHA), and sent again when a Redis restarted without
// it. One object may serve every connection and thread.

#include <mutex>
#include <string>
#include <utility>

namespace server {

class RedisScript {
public:
    explicit RedisScript(std::string source) : source_(std::move(source)) {}

    const std::string& Source() const { return source_; }
    /// The digest Redis gave when the script was loaded; empty before.
    std::string Digest() const {
        std::lock_guard lock(mutex_);
        return digest_;
    }
    void SetDigest(std::string digest) const {
        std::lock_guard lock(mutex_);
        digest_ = std::move(digest);
    }

private:
    std::string source_;
    mutable std::mutex mutex_;
    mutable std::string digest_;
};

} // namespace server
