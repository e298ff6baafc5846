#pragma once
// The hosted services as clients of the backend: one client per service, all
// over one transport, sharing one session and one fault plan. The in-process
// suite and the HTTP suite are this over their own transports.

#include "services/ServiceSuite.hpp"
#include "services/analytics/AnalyticsClient.hpp"
#include "services/auth/AuthenticationClient.hpp"
#include "services/cloudcode/CloudCodeClient.hpp"
#include "services/cloudsave/CloudSaveClient.hpp"
#include "services/core/ServiceCaller.hpp"
#include "services/economy/EconomyClient.hpp"
#include "services/leaderboards/LeaderboardsClient.hpp"

#include <memory>

namespace services {

class ClientServiceSuite : public ServiceSuite {
public:
    ClientServiceSuite(std::shared_ptr<Transport> transport, std::unique_ptr<SessionStore> sessionStore);

    engine::Task<void> Initialize() override { return caller_.Initialize(); }
    bool IsInitialized() const override { return caller_.Initialized(); }

    AuthenticationService& Authentication() override { return authentication_; }
    CloudSaveService& CloudSave() override { return cloudSave_; }
    LeaderboardsService& Leaderboards() override { return leaderboards_; }
    CloudCodeService& CloudCode() override { return cloudCode_; }
    EconomyService& Economy() override { return economy_; }
    AnalyticsService& Analytics() override { return analytics_; }

    /// Faults to inject into later calls (tests, and `--faults`).
    FaultPlan& Faults() { return caller_.Faults(); }

protected:
    ClientSession& Session() { return caller_.Session(); }

private:
    ServiceCaller caller_;
    AuthenticationClient authentication_;
    CloudSaveClient cloudSave_;
    LeaderboardsClient leaderboards_;
    CloudCodeClient cloudCode_;
    EconomyClient economy_;
    AnalyticsClient analytics_;
};

} // namespace services
