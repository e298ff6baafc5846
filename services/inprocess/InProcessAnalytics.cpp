#include "services/inprocess/InProcessAnalytics.hpp"

namespace services {
namespace {
constexpr auto Area = server::ServiceArea::Analytics;
}

engine::Task<void> InProcessAnalytics::StartDataCollection() {
    auto session = session_;
    return transport_.Call<void>(Area, "Analytics.StartDataCollection", [session](server::Backend& backend) {
        backend.StartDataCollection(session->Token(backend));
    });
}

engine::Task<void> InProcessAnalytics::RecordEvent(std::string name, nlohmann::json parameters) {
    auto session = session_;
    return transport_.Call<void>(Area, "Analytics.RecordEvent", [session, name, parameters](server::Backend& backend) {
        backend.RecordEvent(session->Token(backend), name, parameters);
    });
}

engine::Task<void> InProcessAnalytics::Flush() {
    auto session = session_;
    return transport_.Call<void>(Area, "Analytics.Flush", [session](server::Backend& backend) {
        backend.FlushEvents(session->Token(backend));
    });
}

} // namespace services
