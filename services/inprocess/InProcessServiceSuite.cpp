/*
 * Assembles the client services over a backend in this process and offers direct reads of what
 * that backend holds. Embedded turns the options into backend settings, opens the backend, and
 * builds the suite around it with a file-based session store. The base class and this class share
 * one transport, so the direct reads see the same backend as the service calls.
 */
#include "services/inprocess/InProcessServiceSuite.hpp"

#include "services/core/FileSessionStore.hpp"

namespace services {

InProcessServiceSuite::InProcessServiceSuite(std::shared_ptr<server::Backend> backend,
                                             std::unique_ptr<SessionStore> sessionStore)
    : InProcessServiceSuite(std::make_shared<InProcessTransport>(std::move(backend)), std::move(sessionStore)) {}

// The base takes a copy and is initialised before the member, so moving the pointer into
// transport_ afterwards cannot leave the base with an empty one.
InProcessServiceSuite::InProcessServiceSuite(std::shared_ptr<InProcessTransport> transport,
                                             std::unique_ptr<SessionStore> sessionStore)
    : ClientServiceSuite(transport, std::move(sessionStore)), transport_(std::move(transport)) {}

std::optional<std::vector<PlayerBalance>> InProcessServiceSuite::HeldBalances() {
    // Nullopt means the balances are unknown, while an empty vector means the backend reported
    // none.
    if (!Session().IsSignedIn()) return std::nullopt;
    try {
        std::vector<PlayerBalance> out;
        for (const auto& b : Backend().GetBalances(Session().TokenFor(Session().Bind()))) {
            out.push_back({b.currencyId, b.balance});
        }
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::map<std::string, std::string>> InProcessServiceSuite::HeldData(const std::vector<std::string>& keys) {
    if (!Session().IsSignedIn()) return std::nullopt;
    try {
        return Backend().LoadData(Session().TokenFor(Session().Bind()), keys);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unique_ptr<InProcessServiceSuite> InProcessServiceSuite::Embedded(const EmbeddedOptions& options) {
    server::BackendSettings settings;
    // For example, a dataDir of "save" puts the backend in "save/backend", and an empty one
    // selects ":memory:".
    settings.dataDir = options.dataDir.empty() ? ":memory:" : (options.dataDir / "backend").string();
    settings.leaderboardsFile = options.contentDir / "backend" / "leaderboards.json";
    settings.economyFile = options.contentDir / "backend" / options.economyFile;
    settings.clock = options.clock;
    settings.gameClockSource = options.gameClock;
    auto backend = std::make_shared<server::Backend>(settings);
    auto suite = std::make_unique<InProcessServiceSuite>(std::move(backend),
                                                         FileSessionStore::InDataFolder(options.dataDir, "session.token"));
    // Set before the suite is handed out, so a caller's first service call already runs under the
    // plan.
    suite->Faults() = options.faults;
    return suite;
}

} // namespace services
