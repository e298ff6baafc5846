#include "server/analytics/AnalyticsSink.hpp"

#include "server/BackendError.hpp"
#include "server/time/IsoTime.hpp"
#include "server/util/TextRules.hpp"

#include <fmt/format.h>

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

AnalyticsSink::AnalyticsSink(std::optional<std::filesystem::path> file) : file_(std::move(file)) {}

void AnalyticsSink::StartCollection(const std::string& sessionId) { sessions_[sessionId].collecting = true; }

bool AnalyticsSink::IsCollecting(const std::string& sessionId) const {
    auto it = sessions_.find(sessionId);
    return it != sessions_.end() && it->second.collecting;
}

bool AnalyticsSink::Record(const std::string& sessionId, const std::string& playerId, const std::string& name,
                           const nlohmann::json& parameters, TimePoint now) {
    if (!IsEventName(name)) {
        throw AnalyticsError(ErrorKind::Validation, "An event name starts with a letter and has up to 64 letters, digits, '_' or '-'.");
    }
    if (!parameters.is_object() || parameters.size() > MaxParameters) {
        throw AnalyticsError(ErrorKind::Validation,
                             fmt::format("Event parameters are a JSON object of at most {0} entries.", MaxParameters));
    }
    for (const auto& [key, value] : parameters.items()) {
        bool scalar = value.is_number() || value.is_boolean() ||
                      (value.is_string() && value.get_ref<const std::string&>().size() <= MaxTextParameterBytes);
        if (!TextRules::IsIdentifier(key, 64) || !scalar) {
            throw AnalyticsError(ErrorKind::Validation,
                                 "A parameter has a plain name and a number, a flag or a short text as its value.");
        }
    }
    if (!IsCollecting(sessionId)) {
        return false;
    }
    nlohmann::json line{{"time", IsoTime::Format(now)}, {"player", playerId}, {"event", name}, {"parameters", parameters}};
    SessionEvents& events = sessions_[sessionId];
    events.lines.push_back(line.dump());
    if (events.lines.size() >= MaxBufferedEvents) {
        Flush(sessionId);
    }
    return true;
}

std::size_t AnalyticsSink::Flush(const std::string& sessionId) {
    auto it = sessions_.find(sessionId);
    if (it == sessions_.end() || it->second.lines.empty()) {
        return 0;
    }
    std::vector<std::string>& lines = it->second.lines;
    if (file_) {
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
    std::size_t written = lines.size();
    flushed_ += written;
    lines.clear();
    return written;
}

void AnalyticsSink::EndSession(const std::string& sessionId) {
    try {
        Flush(sessionId);
    } catch (const BackendError&) {
        // Ending a session must not fail because the events file is unwritable.
    }
    sessions_.erase(sessionId);
}

} // namespace server
