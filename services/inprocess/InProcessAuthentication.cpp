/*
 * Signs players in and out and keeps the shared session in step with the backend. Sign-ins go
 * through Adopt, which starts the session and stores the display name. Calls that need a signed-in
 * player take a binding first and trade it for a token inside the callback. SignOut differs from
 * the rest: it calls the backend directly instead of returning a task.
 */
#include "services/inprocess/InProcessAuthentication.hpp"

#include "engine/core/Log.hpp"
#include "services/auth/AuthenticationException.hpp"

namespace services {
namespace {

constexpr auto Area = server::ServiceArea::Authentication;

// Called inside the sign-in callbacks, so the state at that moment counts. If two sign-ins are
// started together and one has completed when the other's callback runs, the second is refused.
void RefuseWhenSignedIn(const InProcessSession& session) {
    if (session.IsSignedIn()) {
        throw AuthenticationException(AuthenticationErrorCode::AlreadySignedIn,
                                      "A player is already signed in; sign out first.");
    }
}

/// Takes the sign-in and learns the player's display name.
void Adopt(InProcessSession& session, server::Backend& backend, const server::SignInResult& result) {
    // The lookup below uses the token straight from the result, because a sign-in holds no binding
    // that TokenFor could use.
    session.Begin(result);
    session.SetPlayerName(backend.GetPlayerInfo(result.sessionToken).displayName);
}

} // namespace

InProcessAuthentication::InProcessAuthentication(InProcessTransport transport,
                                                 std::shared_ptr<InProcessSession> session)
    : transport_(std::move(transport)), session_(std::move(session)) {}

// No binding is taken, as there is no session to bind to yet.
engine::Task<void> InProcessAuthentication::SignInAnonymously() {
    auto session = session_;
    return transport_.Call<void>(Area, "Authentication.SignInAnonymously", [session](server::Backend& backend) {
        RefuseWhenSignedIn(*session);
        // The stored sign-in is read when the callback runs, after the check above, and handed to
        // the backend with the request.
        Adopt(*session, backend, backend.SignInAnonymously(session->StoredSignIn()));
    });
}

// Shared by the provider sign-ins, which differ only in provider and operation name. Unlike the
// anonymous sign-in, it does not pass the stored sign-in.
engine::Task<void> InProcessAuthentication::SignInWith(server::IdentityProvider provider, std::string operation,
                                                       std::string credential) {
    auto session = session_;
    return transport_.Call<void>(Area, std::move(operation),
                                 [session, provider, credential](server::Backend& backend) {
                                     RefuseWhenSignedIn(*session);
                                     Adopt(*session, backend, backend.SignInWithProvider(provider, credential));
                                 });
}

// Adds a provider to the player who is already signed in, so it needs a bound session where
// SignInWith demands that there is none. The session itself is left unchanged.
engine::Task<void> InProcessAuthentication::LinkWith(server::IdentityProvider provider, std::string operation,
                                                     std::string credential) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<void>(Area, std::move(operation),
                                 [session, bound, provider, credential](server::Backend& backend) {
                                     backend.LinkProvider(session->TokenFor(bound, backend), provider, credential);
                                 });
}

engine::Task<void> InProcessAuthentication::SignInWithGooglePlayGames(std::string serverCode) {
    return SignInWith(server::IdentityProvider::GooglePlayGames, "Authentication.SignInWithGooglePlayGames",
                      std::move(serverCode));
}

engine::Task<void> InProcessAuthentication::SignInWithApple(std::string identityToken) {
    return SignInWith(server::IdentityProvider::Apple, "Authentication.SignInWithApple", std::move(identityToken));
}

engine::Task<void> InProcessAuthentication::LinkWithGooglePlayGames(std::string serverCode) {
    return LinkWith(server::IdentityProvider::GooglePlayGames, "Authentication.LinkWithGooglePlayGames",
                    std::move(serverCode));
}

engine::Task<void> InProcessAuthentication::LinkWithApple(std::string identityToken) {
    return LinkWith(server::IdentityProvider::Apple, "Authentication.LinkWithApple", std::move(identityToken));
}

// Asks the backend, unlike PlayerName, which reads the copy held by the session; this call also
// refreshes that copy.
engine::Task<std::optional<std::string>> InProcessAuthentication::GetPlayerName() {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    return transport_.Call<std::optional<std::string>>(
        Area, "Authentication.GetPlayerName", [session, bound](server::Backend& backend) {
            std::optional<std::string> name = backend.GetPlayerInfo(session->TokenFor(bound, backend)).displayName;
            // The binding goes along so that the name is meant for the session that asked, not for
            // one begun in the meantime.
            session->SetPlayerNameFor(bound, name);
            return name;
        });
}

engine::Task<std::string> InProcessAuthentication::UpdatePlayerName(std::string name, RequestId requestId) {
    auto session = session_;
    const InProcessSession::Binding bound = session_->Bind();
    // Settled before the transport call and captured, so the callback sends the same id however
    // often it is run.
    const RequestId id = RequestIdOrNew(requestId);
    return transport_.Call<std::string>(Area, "Authentication.UpdatePlayerName",
                                        [session, bound, name, id](server::Backend& backend) {
                                            std::string stored =
                                                backend.UpdateDisplayName(session->TokenFor(bound, backend), name, id);
                                            // Keeps the name the backend returned rather than the
                                            // one requested, so the session and the caller see the
                                            // same value.
                                            session->SetPlayerNameFor(bound, stored);
                                            return stored;
                                        });
}

// Ends the local session first and then tells the backend, so a backend error cannot keep the
// player signed in here.
void InProcessAuthentication::SignOut(bool clearCredentials) {
    std::optional<std::string> token = session_->End(clearCredentials);
    // No token means there is nothing to end on the backend.
    if (!token) return;
    try {
        // Ends the session on the backend too, so the old token stops working.
        transport_.Backend().SignOut(*token);
    } catch (const server::BackendError& e) {
        // Only logged, because the local sign-out has already happened and the caller has nothing
        // left to undo.
        engine::Log::Warning("Ending the session on the backend failed: {0}", e.what());
    }
}

} // namespace services
