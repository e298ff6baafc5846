#pragma once
// The hosted services on a running daylilyd: every service talks to it
// through one HTTP transport and shares the signed-in session.
//
//   auto suite = HttpServiceSuite::Connect({"http://127.0.0.1:7420", dataDir});
//   co_await suite->Initialize();

#include "services/ServiceSuite.hpp"
#include "services/http/HttpAnalytics.hpp"
#include "services/http/HttpAuthentication.hpp"
#include "services/http/HttpCloudCode.hpp"
#include "services/http/HttpCloudSave.hpp"
#include "services/http/HttpEconomy.hpp"
#include "services/http/HttpLeaderboards.hpp"

#include <filesystem>
#include <memory>

namespace services {

class HttpServiceSuite : public ServiceSuite {
public:
    struct ConnectOptions {
        std::string url;
        /// The game's data folder: the device's sign-in goes to "server-session.token".
        /// Empty: kept in memory only.
        std::filesystem::path dataDir;
        std::chrono::milliseconds connectTimeout{3000};
        std::chrono::milliseconds requestTimeout{10000};
        bool waitForReplies = false;
        FaultPlan faults;
    };
    /// Throws std::invalid_argument for a URL that is not http:// or https://.
    static std::unique_ptr<HttpServiceSuite> Connect(const ConnectOptions& options);

    HttpServiceSuite(HttpTransport::Settings settings, std::unique_ptr<SessionStore> sessionStore);

    /// Starts the services on a later frame; the server is first reached by a call.
    engine::Task<void> Initialize() override;
    bool IsInitialized() const override { return transport_.Initialized(); }

    AuthenticationService& Authentication() override { return authentication_; }
    CloudSaveService& CloudSave() override { return cloudSave_; }
    LeaderboardsService& Leaderboards() override { return leaderboards_; }
    CloudCodeService& CloudCode() override { return cloudCode_; }
    EconomyService& Economy() override { return economy_; }
    AnalyticsService& Analytics() override { return analytics_; }

    FaultPlan& Faults() { return transport_.Faults(); }

private:
    HttpTransport transport_;
    std::shared_ptr<HttpSession> session_;
    HttpAuthentication authentication_;
    HttpCloudSave cloudSave_;
    HttpLeaderboards leaderboards_;
    HttpCloudCode cloudCode_;
    HttpEconomy economy_;
    HttpAnalytics analytics_;
};

} // namespace services
