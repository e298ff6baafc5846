#include "services/http/HttpServiceSuite.hpp"

#include "services/inprocess/FileSessionStore.hpp"

namespace services {

HttpServiceSuite::HttpServiceSuite(HttpTransport::Settings settings, std::unique_ptr<SessionStore> sessionStore)
    : transport_(std::move(settings)), session_(std::make_shared<HttpSession>(std::move(sessionStore))),
      authentication_(transport_, session_), cloudSave_(transport_, session_), leaderboards_(transport_, session_),
      cloudCode_(transport_, session_), economy_(transport_, session_), analytics_(transport_, session_) {}

engine::Task<void> HttpServiceSuite::Initialize() {
    HttpTransport transport = transport_;
    co_await engine::NextFrame();
    transport.MarkInitialized();
}

std::unique_ptr<HttpServiceSuite> HttpServiceSuite::Connect(const ConnectOptions& options) {
    HttpTransport::Settings settings;
    settings.connection.url = options.url;
    settings.connection.connectTimeout = options.connectTimeout;
    settings.connection.requestTimeout = options.requestTimeout;
    settings.waitForReplies = options.waitForReplies;
    std::unique_ptr<SessionStore> store;
    if (options.dataDir.empty()) {
        store = std::make_unique<MemorySessionStore>();
    } else {
        // Apart from the embedded backend's sign-in: a resume token is only
        // good on the backend that issued it.
        store = std::make_unique<FileSessionStore>(options.dataDir / "server-session.token");
    }
    auto suite = std::make_unique<HttpServiceSuite>(std::move(settings), std::move(store));
    suite->Faults() = options.faults;
    return suite;
}

} // namespace services
