#pragma once
// Talks to daylilyd as the in-process transport talks to the backend library:
// every call completes on the main thread on a later frame, never inside the
// call that started it; the request itself goes out on the connection's worker.
// The server's errors come back as the same typed exceptions; no answer at all
// (no server, a timeout, a lost connection) is a RequestFailedException
// (NetworkError), the failure the game retries. Faults and latency can be
// injected per operation as with the in-process transport.
//
// A call binds the session when it is made. An expired token is renewed once
// through the device's stored sign-in, for the same player only.
//
// Copies share one connection and one fault plan; calls in flight hold them.

#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"
#include "protocol/WireFormat.hpp"
#include "server/BackendError.hpp"
#include "server/auth/AccountTypes.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/core/ServiceException.hpp"
#include "services/http/HttpConnection.hpp"
#include "services/http/HttpSession.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services {

class HttpTransport {
public:
    using Json = nlohmann::json;

    struct Settings {
        HttpConnection::Settings connection;
        /// Headless runs: the main thread waits for each answer at the frame
        /// after the call, so a scripted run takes the same frames every time.
        bool waitForReplies = false;
    };

    explicit HttpTransport(Settings settings);

    FaultPlan& Faults() const { return shared_->faults; }
    bool Initialized() const { return shared_->initialized; }
    void MarkInitialized() const { shared_->initialized = true; }

    /// POSTs body to path on a later frame and decodes the answer. area names
    /// the service whose exceptions failures become (none: starting the
    /// services). With a session, the call is made for the player signed in now
    /// and fails (Unauthorized) when nobody is.
    template <typename T>
    engine::Task<T> Call(std::optional<protocol::ServiceArea> area, std::string operation, std::string path, Json body,
                         std::shared_ptr<HttpSession> session, std::function<T(const Json&)> decode) const {
        std::optional<HttpSession::Binding> binding;
        if (session) binding = session->Bind();
        return Run<T>(shared_, area, std::move(operation), std::move(path), std::move(body), std::move(session),
                      std::move(binding), std::move(decode));
    }

    /// The same with a token given by the caller (the one a sign-in just got),
    /// never renewed.
    template <typename T>
    engine::Task<T> CallAs(std::optional<protocol::ServiceArea> area, std::string operation, std::string path, Json body,
                           std::string token, std::function<T(const Json&)> decode) const {
        return Run<T>(shared_, area, std::move(operation), std::move(path), std::move(body), nullptr,
                      HttpSession::Binding{std::move(token), {}, std::nullopt}, std::move(decode));
    }

    /// Sends a request whose answer nobody waits for (ending a session).
    void Send(std::string path, Json body, std::string token) const;

private:
    struct Shared {
        explicit Shared(Settings s) : connection(s.connection), waitForReplies(s.waitForReplies) {}
        HttpConnection connection;
        bool waitForReplies;
        FaultPlan faults;
        bool initialized = false;
    };

    /// The outcome of one exchange: the answer's body, or the failure to throw.
    struct Outcome {
        Json body;
        std::exception_ptr error;
        bool unauthorized = false;
    };

    static engine::Task<Outcome> Exchange(std::shared_ptr<Shared> shared, std::optional<protocol::ServiceArea> area,
                                          std::string operation, std::string path, std::string body,
                                          std::string token);
    static Outcome Interpret(std::optional<protocol::ServiceArea> area, const std::string& operation,
                             const HttpReply& reply);
    [[noreturn]] static void Refuse(const std::string& operation, int code, const std::string& why);
    /// Before a call is sent: not started, injected faults, nobody signed in.
    static void CheckCanSend(const std::shared_ptr<Shared>& shared, std::optional<protocol::ServiceArea> area,
                             const std::string& operation, bool ready, const FaultDecision& decision,
                             bool needsSession, bool hasSession);

    template <typename T>
    static engine::Task<T> Run(std::shared_ptr<Shared> shared, std::optional<protocol::ServiceArea> area,
                               std::string operation, std::string path, Json body,
                               std::shared_ptr<HttpSession> session, std::optional<HttpSession::Binding> binding,
                               std::function<T(const Json&)> decode) {
        // Decided when the call is made, as in the in-process transport.
        const FaultDecision decision = shared->faults.Decide(operation);
        const bool ready = shared->initialized || !area;
        co_await engine::NextFrame();
        if (decision.latency.count() > 0) co_await engine::Delay(int(decision.latency.count()));
        CheckCanSend(shared, area, operation, ready, decision, session != nullptr, binding.has_value());
        // Each task below is made before it is awaited, from named locals: GCC 12
        // mishandles temporaries inside co_await expressions.
        const std::string text = body.dump(-1, ' ', false, Json::error_handler_t::replace);
        const std::string token = binding ? binding->token : std::string();
        engine::Task<Outcome> first = Exchange(shared, area, operation, path, text, token);
        Outcome outcome = co_await first;
        if (outcome.unauthorized && binding && binding->resumeToken) {
            // The token expired (or the server's key changed): renew it for the
            // same player and try once more.
            const std::string renewPath = "/v1/auth/sign-in-anonymously";
            const std::string renewBody = Json{{"resumeToken", *binding->resumeToken}}.dump();
            const std::string noToken;
            const std::optional<protocol::ServiceArea> authArea = protocol::ServiceArea::Authentication;
            engine::Task<Outcome> renewing = Exchange(shared, authArea, operation, renewPath, renewBody, noToken);
            Outcome renewal = co_await renewing;
            std::optional<protocol::SignInResult> renewed;
            if (!renewal.error) {
                try {
                    renewed = protocol::WireFormat::SignInResultFrom(renewal.body);
                } catch (const protocol::WireFormatError&) {
                }
            }
            // No answer: the failure the game retries, and the session stays.
            if (renewal.error && !renewal.unauthorized && !renewed) std::rethrow_exception(renewal.error);
            if (!renewed || renewed->playerId != binding->playerId) {
                session->Expired(*binding);
                Refuse(operation, RequestFailedException::Unauthorized,
                       "The session expired and could not be renewed; sign in again.");
            }
            session->Renewed(*binding, *renewed);
            const std::string renewedToken = renewed->sessionToken;
            engine::Task<Outcome> again = Exchange(shared, area, operation, path, text, renewedToken);
            outcome = co_await again;
        }
        if (outcome.error) std::rethrow_exception(outcome.error);
        try {
            co_return decode(outcome.body);
        } catch (const protocol::WireFormatError& e) {
            Refuse(operation, RequestFailedException::Unknown, std::string("The server's answer is malformed: ") + e.what());
        }
    }

    std::shared_ptr<Shared> shared_;
};

} // namespace services
