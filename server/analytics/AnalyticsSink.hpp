#pragma once
// Analytics events waiting to be written, by session. Only a player who has
// agreed to collection has events kept (the caller says whether it has).
// Recorded events wait in memory until a flush, which appends them as JSON
// lines to the events file. Memory is bounded: a session whose waiting events
// pass their bound is written at once, and so is everything once all
// sessions' events together, or the sessions with events waiting, pass
// theirs. Whatever still waits is written when the sink closes, so a clean
// stop loses nothing that was acknowledged.

#include "server/time/TimeTypes.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace server {

struct AnalyticsLimits {
    /// Bytes of one session's waiting events.
    std::size_t maxSessionBytes = 64 * 1024;
    /// Bytes of all sessions' waiting events.
    std::size_t maxTotalBytes = 8 * 1024 * 1024;
    /// Sessions with events waiting.
    std::size_t maxSessions = 4096;
};

class AnalyticsSink {
public:
    static constexpr std::size_t MaxParameters = 50;
    static constexpr std::size_t MaxTextParameterBytes = 1024;

    /// With no file, flushed events are counted and discarded.
    AnalyticsSink(std::optional<std::filesystem::path> file, AnalyticsLimits limits = {});
    /// Writes what still waits (a failure is said on standard error).
    ~AnalyticsSink();
    AnalyticsSink(const AnalyticsSink&) = delete;
    AnalyticsSink& operator=(const AnalyticsSink&) = delete;

    /// Validation error for a bad name or parameters. Returns false when the
    /// event was dropped because the player has not agreed to collection.
    bool Record(const std::string& sessionId, const std::string& playerId, const std::string& name,
                const nlohmann::json& parameters, TimePoint now, bool consented);
    /// Writes the session's waiting events; returns how many were written.
    std::size_t Flush(const std::string& sessionId);
    /// Writes every session's waiting events; returns how many were written.
    std::size_t FlushAll();
    /// Forgets a session that ended, writing what it still held.
    void EndSession(const std::string& sessionId);

    std::size_t FlushedCount() const {
        std::lock_guard lock(mutex_);
        return flushed_;
    }
    std::size_t WaitingBytes() const {
        std::lock_guard lock(mutex_);
        return waitingBytes_;
    }

private:
    struct SessionEvents {
        std::vector<std::string> lines;
        std::size_t bytes = 0;
    };

    void Write(const std::vector<std::string>& lines);
    std::size_t FlushLocked(const std::string& sessionId);
    std::size_t FlushAllLocked();

    std::optional<std::filesystem::path> file_;
    /// Calls may come from several threads at once.
    mutable std::mutex mutex_;
    AnalyticsLimits limits_;
    std::unordered_map<std::string, SessionEvents> sessions_;
    std::size_t waitingBytes_ = 0;
    std::size_t flushed_ = 0;
};

} // namespace server
