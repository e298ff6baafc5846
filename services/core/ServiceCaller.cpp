/*
 * Carries out the parts of a service call that do not depend on its result type: starting up,
 * signing in and out, turning replies into answers or exceptions, and renewing a refused session.
 * Start-up and sign-in take their fault decision first, wait a frame and any latency, and only
 * then check whether they may go on. The header's Run follows the same order and uses the renewal
 * helpers here: ShouldRenew, then Renewal, then Renewed, whose token goes into the second attempt.
 * All of it works on the one Shared state, which the coroutines hold by shared pointer.
 */
#include "services/core/ServiceCaller.hpp"

#include "engine/core/Log.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/core/LocalOperations.hpp"
#include "services/core/ServiceErrors.hpp"
#include "services/core/ServiceException.hpp"

#include <fmt/format.h>

namespace services {
namespace {

using protocol::WireFormat;

} // namespace

template <typename T>
T ServiceCaller::Read(std::string_view operation, const Reply& reply, T (*read)(const Json&)) {
    const Json& answer = AnswerOf(operation, reply);
    try {
        return read(answer);
    } catch (const protocol::WireFormatError& e) {
        // Malformed never returns, so this path needs no value.
        Malformed(operation, e);
    }
}

ServiceCaller::ServiceCaller(std::shared_ptr<Transport> transport, std::unique_ptr<SessionStore> sessionStore)
    : shared_(std::make_shared<Shared>(std::move(transport), std::move(sessionStore))) {
    // Checks the member because the parameter has already been moved from.
    if (!shared_->transport) throw std::invalid_argument("The services need a transport.");
}

// Passes the shared state by value into a static coroutine, so the coroutine does not depend on
// this object living until it ends.
engine::Task<void> ServiceCaller::Initialize() const { return StartUp(shared_); }

engine::Task<void> ServiceCaller::StartUp(std::shared_ptr<Shared> shared) {
    const FaultDecision decision = shared->faults.Decide(std::string(local::StartServices));
    co_await engine::NextFrame();
    if (decision.latency.count() > 0) co_await engine::Delay(int(decision.latency.count()));
    // Ready is passed as true because this is the call that makes the services ready; an injected
    // failure throws here and leaves the flag as it was.
    CheckCanSend(local::StartServices, std::nullopt, true, decision);
    shared->initialized = true;
}

engine::Task<void> ServiceCaller::SignIn(const protocol::Operation& operation, Json body) const {
    return SignInAs(shared_, &operation, std::move(body));
}

engine::Task<void> ServiceCaller::SignInAs(std::shared_ptr<Shared> shared, const protocol::Operation* operation,
                                           Json body) {
    const FaultDecision decision = shared->faults.Decide(std::string(operation->name));
    // Read before the wait, so services that start during the latency do not rescue a sign-in made
    // too early.
    const bool ready = shared->initialized;
    co_await engine::NextFrame();
    if (decision.latency.count() > 0) co_await engine::Delay(int(decision.latency.count()));
    CheckCanSend(operation->name, operation->endpoint->area, ready, decision);
    ClientSession& session = shared->session;
    // Checked after the wait, so a sign-in that finished in the meantime is noticed.
    if (session.IsSignedIn()) {
        throw AuthenticationException(AuthenticationErrorCode::AlreadySignedIn,
                                      "A player is already signed in; sign out first.");
    }
    // The stored token is read only now, just before sending, and not when the sign-in was asked
    // for.
    if (body.is_null()) body = Renewal(*shared).body;
    ReplyArrival signingIn{shared->transport->Call(*operation->endpoint, {std::move(body), {}})};
    co_await signingIn;
    const protocol::SignInResult result =
        Read(operation->name, signingIn.pending->Get(), &WireFormat::SignInResultFrom);
    // The display name comes with the sign-in, as part of the same operation.
    ReplyArrival naming{shared->transport->Call(protocol::endpoints::PlayerInfo, {Json::object(), result.sessionToken})};
    co_await naming;
    const protocol::PlayerInfo info = Read(operation->name, naming.pending->Get(), &WireFormat::PlayerInfoFrom);
    // The session begins only after both answers have been decoded. If the player info fails, the
    // exception leaves before this line and no session is taken, which is also why that request
    // carries the token from the result and not from the session.
    session.Begin(result);
    session.SetPlayerName(result.playerId, info.displayName);
}

void ServiceCaller::SignOut(bool clearStoredSignIn) const {
    // The local session ends first and gives back its token, which the backend call still needs;
    // without a token there is nothing to end there.
    std::optional<std::string> token = shared_->session.End(clearStoredSignIn);
    if (!token) return;
    // Ends the session on the backend too, so the old token stops working; a
    // failure there leaves a token that expires on its own.
    std::shared_ptr<PendingReply> reply =
        shared_->transport->Call(protocol::endpoints::SignOut, {Json::object(), *token});
    if (reply->Done() && reply->Get().error) {
        engine::Log::Warning("Ending the session on the backend failed: {0}", reply->Get().error->message);
    }
}

void ServiceCaller::CheckCanSend(std::string_view operation, std::optional<protocol::ServiceArea> area, bool ready,
                                 const FaultDecision& decision) {
    // Comes before the injected failure, so a call made too early reports the missing start even
    // when a fault rule also matches it.
    if (!ready) {
        throw RequestFailedException(RequestFailedException::ServicesNotInitialized,
                                     std::string(operation) + " was called before the services were initialized.");
    }
    if (decision.failure) ServiceErrors::ThrowInjected(area, *decision.failure, operation);
}

const nlohmann::json& ServiceCaller::AnswerOf(std::string_view operation, const Reply& reply) {
    if (reply.error) ServiceErrors::Throw(*reply.error);
    if (!reply.body) {
        // A failure code of 0 means none was given and becomes Unknown.
        throw RequestFailedException(reply.failureCode ? reply.failureCode : RequestFailedException::Unknown,
                                     fmt::format("{0}: {1}", operation, reply.failure));
    }
    return *reply.body;
}

void ServiceCaller::Malformed(std::string_view operation, const protocol::WireFormatError& error) {
    throw RequestFailedException(RequestFailedException::Unknown,
                                 fmt::format("{0}: The server's answer is malformed: {1}", operation, error.what()));
}

// A refused call for which this is false goes on to AnswerOf, which throws the refusal itself. The
// binding check keeps a late refusal from renewing on behalf of a player who is no longer the one
// signed in.
bool ServiceCaller::ShouldRenew(const Shared& shared, const ClientSession::Binding& bound, const Reply& reply) {
    return reply.IsUnauthorized() && shared.session.Holds(bound) && shared.session.HasStoredSignIn();
}

Request ServiceCaller::Renewal(const Shared& shared) {
    const std::optional<std::string> stored = shared.session.StoredSignIn();
    // Without a stored sign-in the token is sent as JSON null, not left out.
    return {Json{{"resumeToken", stored ? Json(*stored) : Json()}}, {}};
}

std::string ServiceCaller::Renewed(Shared& shared, std::string_view operation, const ClientSession::Binding& bound,
                                   const Reply& renewal) {
    std::optional<protocol::SignInResult> renewed;
    if (renewal.body) {
        try {
            renewed = WireFormat::SignInResultFrom(*renewal.body);
        } catch (const protocol::WireFormatError&) {
        }
    }
    // No answer, or a failure that is no verdict on the session: the failure
    // the game retries, and the session stays.
    if (!renewal.body && !renewal.IsUnauthorized()) AnswerOf(operation, renewal);
    ClientSession& session = shared.session;
    if (!renewed || renewed->playerId != bound.playerId) {
        // The session may have changed while the renewal was on its way, so it is ended only if it
        // is still the bound one. For example, a call bound to player A whose renewal brings back
        // B ends A's session, but not one that C has begun since.
        if (session.Holds(bound)) session.End(false);
        throw RequestFailedException(RequestFailedException::Unauthorized,
                                     "The session expired and could not be renewed; sign in again.");
    }
    // The token is returned even when the session has moved on: the second attempt still goes out
    // for the player who made the call, without replacing the current session.
    if (session.Holds(bound)) session.Begin(*renewed);
    return renewed->sessionToken;
}

} // namespace services
