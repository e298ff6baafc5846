#pragma once
// Analytics through the in-process backend, which drops events recorded before
// the session started data collection.

#include "services/analytics/AnalyticsService.hpp"
#include "services/inprocess/InProcessSession.hpp"
#include "services/inprocess/InProcessTransport.hpp"

namespace services {

class InProcessAnalytics : public AnalyticsService {
public:
    InProcessAnalytics(InProcessTransport transport, std::shared_ptr<InProcessSession> session)
        : transport_(std::move(transport)), session_(std::move(session)) {}

    engine::Task<void> StartDataCollection() override;
    engine::Task<void> RecordEvent(std::string name, nlohmann::json parameters) override;
    engine::Task<void> Flush() override;

private:
    InProcessTransport transport_;
    std::shared_ptr<InProcessSession> session_;
};

} // namespace services
