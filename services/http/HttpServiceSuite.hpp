#pragma once
// The hosted services on a running daylilyd: the client services over the
// HTTP transport.
//
//   auto suite = HttpServiceSuite::Connect({"http://127.0.0.1:7420", dataDir});
//   co_await suite->Initialize();

#include "services/ClientServiceSuite.hpp"
#include "services/http/HttpTransport.hpp"

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace services {

class HttpServiceSuite : public ClientServiceSuite {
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

    /// The server is first reached by a call.
    HttpServiceSuite(HttpTransport::Settings settings, std::unique_ptr<SessionStore> sessionStore);
};

} // namespace services
