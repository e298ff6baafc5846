#pragma once
// The hosted services in this process: the client services over the
// in-process transport, calling the backend library directly. This is the
// embedded default of the game.
//
//   auto suite = InProcessServiceSuite::Embedded({dataDir, contentDir});
//   co_await suite->Initialize();
//   co_await suite->Authentication().SignInAnonymously();

#include "server/Backend.hpp"
#include "services/ClientServiceSuite.hpp"
#include "services/inprocess/InProcessTransport.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

class InProcessServiceSuite : public ClientServiceSuite {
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

    server::Backend& Backend() { return transport_->Backend(); }

    /// The balances the backend holds now for the signed-in player, read at
    /// once and past the fault plan (for run reports and tests, never for game
    /// code). Nothing when nobody is signed in or the read fails.
    std::optional<std::vector<PlayerBalance>> HeldBalances();
    /// The same for these private cloud keys: the ones stored, by key.
    std::optional<std::map<std::string, std::string>> HeldData(const std::vector<std::string>& keys);

private:
    InProcessServiceSuite(std::shared_ptr<InProcessTransport> transport, std::unique_ptr<SessionStore> sessionStore);

    std::shared_ptr<InProcessTransport> transport_;
};

} // namespace services
