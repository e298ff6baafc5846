#pragma once
// How every client service makes its calls, whichever transport carries them,
// as a network would behave: a call completes on the main thread on a later
// frame, never inside the call that started it, after the latency and with
// the failure the fault plan gives its operation. A call that a fault stops
// never reaches the backend; the backend's own failures and the transport's
// come back as the services' typed exceptions. The services must have been
// started (Initialize) before a call is made.
//
// A call binds the session when it is made (ClientSession::Binding). When the
// backend refuses its token while that player is still the one signed in (it
// expired, or the server's key changed), the session is renewed once through
// the device's stored sign-in, for the same player only, and the call goes out
// again; a renewal that brings back another player ends the session.
//
// Copies share one transport, one session and one fault plan; calls in flight
// hold them alive.

#include "engine/core/Task.hpp"
#include "engine/core/Waits.hpp"
#include "protocol/Operations.hpp"
#include "protocol/WireFormat.hpp"
#include "services/core/ClientSession.hpp"
#include "services/core/FaultPlan.hpp"
#include "services/core/PendingReply.hpp"
#include "services/core/Transport.hpp"

#include <nlohmann/json.hpp>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace services {

class ServiceCaller {
public:
    using Json = nlohmann::json;
    /// Reads an answer; throws protocol::WireFormatError when it is malformed.
    template <typename T>
    using Decoder = std::function<T(const Json&)>;

    ServiceCaller(std::shared_ptr<Transport> transport, std::unique_ptr<SessionStore> sessionStore);

    FaultPlan& Faults() const { return shared_->faults; }
    ClientSession& Session() const { return shared_->session; }
    Transport& Wire() const { return *shared_->transport; }
    bool Initialized() const { return shared_->initialized; }

    /// Starts the services on a later frame (the plan's "Services.Initialize").
    engine::Task<void> Initialize() const;

    /// The operation for the player signed in now: the body goes out and the
    /// answer comes back decoded (a malformed one: RequestFailedException).
    template <typename T>
    engine::Task<T> Call(const protocol::Operation& operation, Json body, Decoder<T> decode) const {
        return Run<T>(shared_, &operation, shared_->session.Bind(), std::move(body), std::move(decode));
    }
    /// A sign-in, refused (AlreadySignedIn) while a player is signed in. The
    /// new session is taken with the player's display name. A null body signs
    /// in anonymously with the device's stored sign-in.
    engine::Task<void> SignIn(const protocol::Operation& operation, Json body) const;
    /// Ends the session at once and tells the backend, without waiting for its
    /// answer (a failure known at once is logged). The device keeps its
    /// sign-in unless clearStoredSignIn.
    void SignOut(bool clearStoredSignIn) const;

private:
    struct Shared {
        Shared(std::shared_ptr<Transport> t, std::unique_ptr<SessionStore> store)
            : transport(std::move(t)), session(std::move(store)) {}
        std::shared_ptr<Transport> transport;
        ClientSession session;
        FaultPlan faults;
        bool initialized = false;
    };

    static engine::Task<void> StartUp(std::shared_ptr<Shared> shared);
    static engine::Task<void> SignInAs(std::shared_ptr<Shared> shared, const protocol::Operation* operation, Json body);
    /// Before a call goes out: the services not started, an injected failure.
    static void CheckCanSend(std::string_view operation, std::optional<protocol::ServiceArea> area, bool ready,
                             const FaultDecision& decision);
    /// The answer's body, or its failure thrown as the services' exception.
    static const Json& AnswerOf(std::string_view operation, const Reply& reply);
    [[noreturn]] static void Malformed(std::string_view operation, const protocol::WireFormatError& error);
    /// The answer read by `read`, or its failure thrown.
    template <typename T>
    static T Read(std::string_view operation, const Reply& reply, T (*read)(const Json&));
    /// Whether a refused call is renewed for: its player still signed in, with
    /// a stored sign-in to renew through.
    static bool ShouldRenew(const Shared& shared, const ClientSession::Binding& bound, const Reply& reply);
    static Request Renewal(const Shared& shared);
    /// Takes the renewal's reply; the token to send the call again with.
    static std::string Renewed(Shared& shared, std::string_view operation, const ClientSession::Binding& bound,
                               const Reply& renewal);

    template <typename T>
    static engine::Task<T> Run(std::shared_ptr<Shared> shared, const protocol::Operation* operation,
                               ClientSession::Binding bound, Json body, Decoder<T> decode) {
        // Decided when the call is made: a call made before the services have
        // started fails even if they start while it is on its way.
        const FaultDecision decision = shared->faults.Decide(std::string(operation->name));
        const bool ready = shared->initialized;
        co_await engine::NextFrame();
        if (decision.latency.count() > 0) co_await engine::Delay(int(decision.latency.count()));
        CheckCanSend(operation->name, operation->endpoint->area, ready, decision);
        // The awaited replies are named locals: GCC 12 mishandles temporaries
        // inside co_await expressions. A reply already in goes on at once.
        ReplyArrival sent{shared->transport->Call(*operation->endpoint, {body, shared->session.TokenFor(bound)})};
        co_await sent;
        std::shared_ptr<PendingReply> reply = sent.pending;
        if (ShouldRenew(*shared, bound, reply->Get())) {
            ReplyArrival renewing{shared->transport->Call(protocol::endpoints::SignInAnonymously, Renewal(*shared))};
            co_await renewing;
            const std::string token = Renewed(*shared, operation->name, bound, renewing.pending->Get());
            ReplyArrival again{shared->transport->Call(*operation->endpoint, {std::move(body), token})};
            co_await again;
            reply = again.pending;
        }
        const Json& answer = AnswerOf(operation->name, reply->Get());
        try {
            if constexpr (std::is_void_v<T>) {
                decode(answer);
            } else {
                co_return decode(answer);
            }
        } catch (const protocol::WireFormatError& e) {
            Malformed(operation->name, e);
        }
    }

    std::shared_ptr<Shared> shared_;
};

} // namespace services
