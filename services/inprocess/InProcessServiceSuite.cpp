#include "services/inprocess/InProcessServiceSuite.hpp"

#include "services/inprocess/FileSessionStore.hpp"

namespace services {

InProcessServiceSuite::InProcessServiceSuite(std::shared_ptr<server::Backend> backend,
                                             std::unique_ptr<SessionStore> sessionStore)
    : transport_(std::move(backend)), session_(std::make_shared<InProcessSession>(std::move(sessionStore))),
      authentication_(transport_, session_), cloudSave_(transport_, session_), leaderboards_(transport_, session_),
      cloudCode_(transport_, session_), economy_(transport_, session_), analytics_(transport_, session_) {}

engine::Task<void> InProcessServiceSuite::Initialize() {
    InProcessTransport transport = transport_;
    return transport_.Call<void>(std::nullopt, "Services.Initialize",
                                 [transport](server::Backend&) { transport.MarkInitialized(); });
}

std::optional<std::vector<PlayerBalance>> InProcessServiceSuite::HeldBalances() {
    if (!session_->IsSignedIn()) return std::nullopt;
    try {
        server::Backend& backend = transport_.Backend();
        std::vector<PlayerBalance> out;
        for (const auto& b : backend.GetBalances(session_->TokenFor(session_->Bind(), backend))) out.push_back({b.currencyId, b.balance});
        return out;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<std::map<std::string, std::string>> InProcessServiceSuite::HeldData(const std::vector<std::string>& keys) {
    if (!session_->IsSignedIn()) return std::nullopt;
    try {
        server::Backend& backend = transport_.Backend();
        return backend.LoadData(session_->TokenFor(session_->Bind(), backend), keys);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::unique_ptr<InProcessServiceSuite> InProcessServiceSuite::Embedded(const EmbeddedOptions& options) {
    server::BackendSettings settings;
    settings.dataDir = options.dataDir.empty() ? ":memory:" : (options.dataDir / "backend").string();
    settings.leaderboardsFile = options.contentDir / "backend" / "leaderboards.json";
    settings.economyFile = options.contentDir / "backend" / options.economyFile;
    settings.clock = options.clock;
    settings.gameClockSource = options.gameClock;
    auto backend = std::make_shared<server::Backend>(settings);
    std::unique_ptr<SessionStore> store;
    if (options.dataDir.empty()) {
        store = std::make_unique<MemorySessionStore>();
    } else {
        store = std::make_unique<FileSessionStore>(options.dataDir / "session.token");
    }
    auto suite = std::make_unique<InProcessServiceSuite>(std::move(backend), std::move(store));
    suite->Faults() = options.faults;
    return suite;
}

} // namespace services
