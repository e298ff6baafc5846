/*
 * Checks analytics events, turns each into one line of JSON and keeps it in memory under its
 * session until a flush appends it to the events file. Record flushes by itself when a limit is
 * passed; Flush, FlushAll, EndSession and the destructor do so on request. One mutex guards the
 * session map and both counters, and the methods ending in Locked expect their caller to hold it
 * already. Events leave the map only after their write succeeded.
 */
#include "server/analytics/AnalyticsSink.hpp"

#include "server/BackendError.hpp"
#include "server/time/IsoTime.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>

namespace server {
namespace {

BackendError AnalyticsError(ErrorKind kind, const std::string& message) {
    return BackendError(ServiceArea::Analytics, kind, message);
}

bool IsEventName(const std::string& name) {
    return TextRules::IsIdentifier(name, 64) && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

} // namespace

AnalyticsSink::AnalyticsSink(std::optional<std::filesystem::path> file, AnalyticsLimits limits)
    : file_(std::move(file)), limits_(limits) {}

AnalyticsSink::~AnalyticsSink() {
    // An exception leaving a destructor would end the program, so a failed last write is only
    // reported.
    try {
        std::lock_guard lock(mutex_);
        FlushAllLocked();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "backend: writing the waiting analytics events failed: %s\n", e.what());
    }
}

bool AnalyticsSink::Record(const std::string& sessionId, const std::string& playerId, const std::string& name,
                           const nlohmann::json& parameters, TimePoint now, bool consented) {
    if (!IsEventName(name)) {
        throw AnalyticsError(ErrorKind::Validation, "An event name starts with a letter and has up to 64 letters, digits, '_' or '-'.");
    }
    if (!parameters.is_object() || parameters.size() > MaxParameters) {
        throw AnalyticsError(ErrorKind::Validation,
                             fmt::format("Event parameters are a JSON object of at most {0} entries.", MaxParameters));
    }
    // Null, arrays and nested objects are refused. Text is measured in bytes, not characters: 1024
    // bytes pass, 1025 do not.
    for (const auto& [key, value] : parameters.items()) {
        bool scalar = value.is_number() || value.is_boolean() ||
                      (value.is_string() && value.get_ref<const std::string&>().size() <= MaxTextParameterBytes);
        if (!TextRules::IsIdentifier(key, 64) || !scalar) {
            throw AnalyticsError(ErrorKind::Validation,
                                 "A parameter has a plain name and a number, a flag or a short text as its value.");
        }
    }
    // Consent is looked at after validation, so a malformed event is an error even for a player
    // who has not agreed.
    if (!consented) {
        return false;
    }
    std::lock_guard lock(mutex_);
    nlohmann::json line{{"time", IsoTime::Format(now)}, {"player", playerId}, {"event", name}, {"parameters", parameters}};
    SessionEvents& events = sessions_[sessionId];
    // Without an indent the dump stays on one line and line breaks inside text are escaped, so an
    // event cannot split into two lines. The replace handler substitutes invalid UTF-8 where the
    // default would throw.
    events.lines.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    events.bytes += events.lines.back().size();
    waitingBytes_ += events.lines.back().size();
    // Limits may be reached but not passed: by default 4096 sessions can wait, and one more writes
    // everything. The shared limits come first because a full flush covers the session's own limit
    // too.
    if (waitingBytes_ > limits_.maxTotalBytes || sessions_.size() > limits_.maxSessions) {
        FlushAllLocked();
    } else if (events.bytes > limits_.maxSessionBytes) {
        FlushLocked(sessionId);
    }
    return true;
}

void AnalyticsSink::Write(const std::vector<std::string>& lines) {
    if (!file_) return;
    std::ofstream out(*file_, std::ios::app | std::ios::binary);
    for (const std::string& line : lines) {
        out << line << '\n';
    }
    out.flush();
    if (!out) {
        // The events stay waiting, so a later flush can still write them.
        throw AnalyticsError(ErrorKind::Failure, "Writing the analytics events failed.");
    }
}

std::size_t AnalyticsSink::Flush(const std::string& sessionId) {
    std::lock_guard lock(mutex_);
    return FlushLocked(sessionId);
}

std::size_t AnalyticsSink::FlushLocked(const std::string& sessionId) {
    auto it = sessions_.find(sessionId);
    if (it == sessions_.end()) {
        return 0;
    }
    Write(it->second.lines);
    std::size_t written = it->second.lines.size();
    flushed_ += written;
    // Keeps waitingBytes_ equal to the sum of the bytes of the sessions still in the map.
    waitingBytes_ -= it->second.bytes;
    sessions_.erase(it); // a session with nothing waiting holds no memory
    return written;
}

std::size_t AnalyticsSink::FlushAll() {
    std::lock_guard lock(mutex_);
    return FlushAllLocked();
}

std::size_t AnalyticsSink::FlushAllLocked() {
    if (sessions_.empty()) return 0;
    if (file_) {
        std::ofstream out(*file_, std::ios::app | std::ios::binary);
        // The map has no order, so sessions land in the file in no particular sequence; within a
        // session the lines keep the order they were recorded in.
        for (const auto& [id, events] : sessions_) {
            for (const std::string& line : events.lines) out << line << '\n';
        }
        out.flush();
        if (!out) throw AnalyticsError(ErrorKind::Failure, "Writing the analytics events failed.");
    }
    std::size_t written = 0;
    for (const auto& [id, events] : sessions_) written += events.lines.size();
    flushed_ += written;
    sessions_.clear();
    waitingBytes_ = 0;
    return written;
}

void AnalyticsSink::EndSession(const std::string& sessionId) {
    try {
        // If the write fails, the events stay in the map, where a later FlushAll or the destructor
        // tries them again.
        Flush(sessionId);
    } catch (const BackendError&) {
        // Ending a session must not fail because the events file is unwritable.
    }
}

} // namespace server
