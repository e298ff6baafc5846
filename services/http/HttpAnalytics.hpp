/*
 * Sends each analytics call as one request through the transport, together with the shared
 * session, and discards the body of the reply. The returned task therefore tells only that the
 * call finished or failed.
 */
#pragma once
// Analytics through daylilyd.

#include "services/analytics/AnalyticsService.hpp"
#include "services/http/HttpSession.hpp"
#include "services/http/HttpTransport.hpp"

namespace services {

class HttpAnalytics : public AnalyticsService {
public:
    // The session is held jointly with whoever else was given it, so a sign-in made through
    // another holder changes the session these calls pass on.
    HttpAnalytics(HttpTransport transport, std::shared_ptr<HttpSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    // The dotted name identifies the operation and the path is the endpoint; both are given
    // separately, so renaming one does not change the other.
    engine::Task<void> StartDataCollection() override {
        return transport_.Call<void>(protocol::ServiceArea::Analytics, "Analytics.StartDataCollection",
                                     "/v1/analytics/start-data-collection", nlohmann::json::object(), session_,
                                     [](const nlohmann::json&) {});
    }
    // The parameters stay nested under their own key, so an event parameter called "name" cannot
    // overwrite the event's name.
    engine::Task<void> RecordEvent(std::string name, nlohmann::json parameters) override {
        return transport_.Call<void>(protocol::ServiceArea::Analytics, "Analytics.RecordEvent",
                                     "/v1/analytics/record-event",
                                     nlohmann::json{{"name", std::move(name)}, {"parameters", std::move(parameters)}},
                                     session_, [](const nlohmann::json&) {});
    }
    engine::Task<void> Flush() override {
        return transport_.Call<void>(protocol::ServiceArea::Analytics, "Analytics.Flush", "/v1/analytics/flush",
                                     nlohmann::json::object(), session_, [](const nlohmann::json&) {});
    }

private:
    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
};

} // namespace services
