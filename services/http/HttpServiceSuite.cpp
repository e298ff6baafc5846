#include "services/http/HttpServiceSuite.hpp"

#include "services/core/FileSessionStore.hpp"

namespace services {

HttpServiceSuite::HttpServiceSuite(HttpTransport::Settings settings, std::unique_ptr<SessionStore> sessionStore)
    : ClientServiceSuite(std::make_shared<HttpTransport>(std::move(settings)), std::move(sessionStore)) {}

std::unique_ptr<HttpServiceSuite> HttpServiceSuite::Connect(const ConnectOptions& options) {
    HttpTransport::Settings settings;
    settings.connection.url = options.url;
    settings.connection.connectTimeout = options.connectTimeout;
    settings.connection.requestTimeout = options.requestTimeout;
    settings.waitForReplies = options.waitForReplies;
    // Apart from the embedded backend's sign-in: a resume token is only good
    // on the backend that issued it.
    auto suite = std::make_unique<HttpServiceSuite>(
        std::move(settings), FileSessionStore::InDataFolder(options.dataDir, "server-session.token"));
    suite->Faults() = options.faults;
    return suite;
}

} // namespace services
