/*
 * Forwards analytics calls to the backend on behalf of the current session. Each method takes a
 * binding before the transport call and asks for the token inside the callback, so the token is
 * looked up when the callback runs, for the session bound at the start.
 */
#include "services/inprocess/InProcessAnalytics.hpp"

namespace services {
namespace {
constexpr auto Area = server::ServiceArea::Analytics;
}

engine::Task<void> InProcessAnalytics::StartDataCollection() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<void>(Area, "Analytics.StartDataCollection", [session, bound](server::Backend& backend) {
        backend.StartDataCollection(session->TokenFor(bound, backend));
    });
}

// The callback holds its own copies of the name and parameters, so it does not depend on the
// caller's objects.
engine::Task<void> InProcessAnalytics::RecordEvent(std::string name, nlohmann::json parameters) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<void>(Area, "Analytics.RecordEvent", [session, bound, name, parameters](server::Backend& backend) {
        backend.RecordEvent(session->TokenFor(bound, backend), name, parameters);
    });
}

engine::Task<void> InProcessAnalytics::Flush() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<void>(Area, "Analytics.Flush", [session, bound](server::Backend& backend) {
        backend.FlushEvents(session->TokenFor(bound, backend));
    });
}

} // namespace services
