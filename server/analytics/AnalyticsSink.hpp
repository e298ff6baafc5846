#pragma once
// Analytics events of each session. Nothing is kept until the session starts
// data collection (the player's consent): events recorded before are dropped.
// Recorded events wait in memory until a flush, which appends them as JSON
// lines to the events file; a session that piles up many events is flushed on
// its own so memory stays bounded and nothing is lost.

#include "server/time/TimeTypes.hpp"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

class AnalyticsSink {
public:
    static constexpr std::size_t MaxBufferedEvents = 1000;
    static constexpr std::size_t MaxParameters = 50;
    static constexpr std::size_t MaxTextParameterBytes = 1024;

    /// With no file, flushed events are counted and discarded.
    explicit AnalyticsSink(std::optional<std::filesystem::path> file);

    void StartCollection(const std::string& sessionId);
    bool IsCollecting(const std::string& sessionId) const;
    /// Validation error for a bad name or parameters. Returns false when the event
    /// was dropped because collection has not started.
    bool Record(const std::string& sessionId, const std::string& playerId, const std::string& name,
                const nlohmann::json& parameters, TimePoint now);
    /// Writes the session's waiting events; returns how many were written.
    std::size_t Flush(const std::string& sessionId);
    /// Forgets a session that ended, writing what it still held.
    void EndSession(const std::string& sessionId);

    std::size_t FlushedCount() const { return flushed_; }

private:
    struct SessionEvents {
        bool collecting = false;
        std::vector<std::string> lines;
    };

    std::optional<std::filesystem::path> file_;
    std::map<std::string, SessionEvents> sessions_;
    std::size_t flushed_ = 0;
};

} // namespace server
