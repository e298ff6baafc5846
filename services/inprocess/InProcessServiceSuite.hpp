#pragma once
// The hosted services in this process: every service calls the backend
// library directly through one transport (with its fault plan) and shares the
// signed-in session. This is the embedded default of the game.
//
//   auto suite = InProcessServiceSuite::Embedded({dataDir, contentDir});
//   co_await suite->Initialize();
//   co_await suite->Authentication().SignInAnonymously();

#include "services/ServiceSuite.hpp"
#include "services/inprocess/InProcessAnalytics.hpp"
#include "services/inprocess/InProcessAuthentication.hpp"
#include "services/inprocess/InProcessCloudCode.hpp"
#include "services/inprocess/InProcessCloudSave.hpp"
#include "services/inprocess/InProcessEconomy.hpp"
#include "services/inprocess/InProcessLeaderboards.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace services {

class InProcessServiceSuite : public ServiceSuite {
public:
    /// What the embedded backend is opened with.
    struct EmbeddedOptions {
        /// The game's data folder: the backend lives in its "backend" folder and
        /// the device's sign-in in "session.token". Empty: all in memory.
        std::filesystem::path dataDir;
        /// The folder holding "backend/leaderboards.json" and the economy file.
        std::filesystem::path contentDir;
        std::string economyFile = "economy.json";
        server::ClockSetting clock;
        /// What the server's game time runs on; the system clock when empty.
        server::ServerClock::Source gameClock;
        FaultPlan faults;
    };
    /// Opens the embedded backend and the services over it; throws when the
    /// backend cannot open (std::runtime_error with the reason).
    static std::unique_ptr<InProcessServiceSuite> Embedded(const EmbeddedOptions& options);

    InProcessServiceSuite(std::shared_ptr<server::Backend> backend, std::unique_ptr<SessionStore> sessionStore);

    engine::Task<void> Initialize() override;
    bool IsInitialized() const override { return transport_.Initialized(); }

    AuthenticationService& Authentication() override { return authentication_; }
    CloudSaveService& CloudSave() override { return cloudSave_; }
    LeaderboardsService& Leaderboards() override { return leaderboards_; }
    CloudCodeService& CloudCode() override { return cloudCode_; }
    EconomyService& Economy() override { return economy_; }
    AnalyticsService& Analytics() override { return analytics_; }

    /// Faults to inject into later calls (tests, and `--faults`).
    FaultPlan& Faults() { return transport_.Faults(); }
    server::Backend& Backend() { return transport_.Backend(); }

    /// The balances the backend holds now for the signed-in player, read at
    /// once and past the fault plan (for run reports and tests, never for game
    /// code). Nothing when nobody is signed in or the read fails.
    std::optional<std::vector<PlayerBalance>> HeldBalances();
    /// The same for these private cloud keys: the ones stored, by key.
    std::optional<std::map<std::string, std::string>> HeldData(const std::vector<std::string>& keys);

private:
    InProcessTransport transport_;
    std::shared_ptr<InProcessSession> session_;
    InProcessAuthentication authentication_;
    InProcessCloudSave cloudSave_;
    InProcessLeaderboards leaderboards_;
    InProcessCloudCode cloudCode_;
    InProcessEconomy economy_;
    InProcessAnalytics analytics_;
};

} // namespace services
