/*
 * Turns each analytics call into one named operation with a JSON body, passes it to the
 * ServiceCaller it holds and returns that caller's task. The answers carry nothing to return, so
 * they share one reader that ignores the reply.
 */
#pragma once
// Analytics over any transport (see ServiceCaller).

#include "services/analytics/AnalyticsService.hpp"
#include "services/core/ServiceCaller.hpp"

namespace services {

class AnalyticsClient : public AnalyticsService {
public:
    explicit AnalyticsClient(ServiceCaller caller) : caller_(std::move(caller)) {}

    engine::Task<void> StartDataCollection() override {
        return caller_.Call<void>(protocol::operations::StartDataCollection, nlohmann::json::object(), Nothing);
    }
    engine::Task<void> RecordEvent(std::string name, nlohmann::json parameters) override {
        // Sent as {"name": ..., "parameters": {...}}; both are taken by value and moved.
        return caller_.Call<void>(protocol::operations::RecordEvent,
                                  nlohmann::json{{"name", std::move(name)}, {"parameters", std::move(parameters)}},
                                  Nothing);
    }
    engine::Task<void> Flush() override {
        return caller_.Call<void>(protocol::operations::Flush, nlohmann::json::object(), Nothing);
    }

private:
    static void Nothing(const nlohmann::json&) {}

    ServiceCaller caller_;
};

} // namespace services
