#pragma once
// Analytics: events are recorded with parameters and sent at a flush. Until
// data collection has started (the player's consent), recorded events are
// dropped and never sent. Failures: AnalyticsException or RequestFailedException.

#include "engine/core/Task.hpp"

#include <nlohmann/json.hpp>

#include <string>

namespace services {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;

    virtual engine::Task<void> StartDataCollection() = 0;
    /// parameters: a JSON object of numbers, flags and short texts.
    virtual engine::Task<void> RecordEvent(std::string name, nlohmann::json parameters = nlohmann::json::object()) = 0;
    /// Sends what was recorded since the last flush.
    virtual engine::Task<void> Flush() = 0;
};

} // namespace services
