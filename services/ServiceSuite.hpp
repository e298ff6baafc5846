#pragma once
// The hosted services as the game sees them. Game code reaches the services
// only through this interface, never through a transport.

#include "engine/core/Task.hpp"
#include "services/analytics/AnalyticsService.hpp"
#include "services/auth/AuthenticationService.hpp"
#include "services/cloudcode/CloudCodeService.hpp"
#include "services/cloudsave/CloudSaveService.hpp"
#include "services/economy/EconomyService.hpp"
#include "services/leaderboards/LeaderboardsService.hpp"

namespace services {

class ServiceSuite {
public:
    virtual ~ServiceSuite() = default;

    /// Starts the services; every other call fails with RequestFailedException
    /// (ServicesNotInitialized) until this has completed.
    virtual engine::Task<void> Initialize() = 0;
    virtual bool IsInitialized() const = 0;

    virtual AuthenticationService& Authentication() = 0;
    virtual CloudSaveService& CloudSave() = 0;
    virtual LeaderboardsService& Leaderboards() = 0;
    virtual CloudCodeService& CloudCode() = 0;
    virtual EconomyService& Economy() = 0;
    virtual AnalyticsService& Analytics() = 0;
};

} // namespace services
