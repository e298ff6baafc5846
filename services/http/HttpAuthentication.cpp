/*
 * Signs players in, links providers and keeps the player's name over HTTP, with the shared session
 * as the record of who is signed in. Every sign-in runs through one coroutine that asks for a
 * session, fetches the player's details with the new token and only then begins the local session.
 * Name calls update the session from their replies, and signing out ends it locally before telling
 * the server.
 */
#include "services/http/HttpAuthentication.hpp"

#include "services/auth/AuthenticationException.hpp"

namespace services {
namespace {

constexpr auto Area = protocol::ServiceArea::Authentication;
using Json = nlohmann::json;
using W = protocol::WireFormat;

} // namespace

HttpAuthentication::HttpAuthentication(HttpTransport transport, std::shared_ptr<HttpSession> session)
    : transport_(std::move(transport)), session_(std::move(session)) {}

// Takes the transport, session and strings by value because a coroutine keeps its parameters in
// its own frame: they stay valid across each co_await even if the HttpAuthentication object is
// gone by then.
engine::Task<void> HttpAuthentication::SignIn(HttpTransport transport, std::shared_ptr<HttpSession> session,
                                              std::string operation, std::string path, Json body) {
    // The in-process services refuse at the frame the call runs; so do these.
    co_await engine::NextFrame();
    // Checked after the frame wait, so it sees the session as it is when the call really runs, not
    // when the task was made.
    if (session->IsSignedIn()) {
        throw AuthenticationException(AuthenticationErrorCode::AlreadySignedIn,
                                      "A player is already signed in; sign out first.");
    }
    // A null body marks the anonymous sign-in. The stored token is read here, after the wait; with
    // none stored the field is sent as JSON null, not left out.
    if (body.is_null()) body = Json{{"resumeToken", session->StoredSignIn() ? Json(*session->StoredSignIn()) : Json()}};
    // The tasks are made before they are awaited: GCC 12 mishandles
    // temporaries inside co_await expressions.
    engine::Task<protocol::SignInResult> signIn = transport.Call<protocol::SignInResult>(
        Area, operation, std::move(path), std::move(body), nullptr,
        [](const Json& j) { return W::SignInResultFrom(j); });
    // This call is given no session since none exists yet. A failure here leaves the coroutine
    // with the local session untouched.
    protocol::SignInResult result = co_await signIn;
    // The session has not begun, so the new token is passed explicitly. The operation name is the
    // same as in the first call, so both requests count as one sign-in.
    engine::Task<protocol::PlayerInfo> infoCall = transport.CallAs<protocol::PlayerInfo>(
        Area, operation, "/v1/auth/player-info", Json::object(), result.sessionToken,
        [](const Json& j) { return W::PlayerInfoFrom(j); });
    protocol::PlayerInfo info = co_await infoCall;
    // Comes after both replies: if fetching the player's details fails, the exception passes
    // before this line and the player is not left half signed in.
    session->Begin(result);
    session->SetPlayerName(result.playerId, info.displayName);
}

// The nullptr becomes a null JSON body, which tells SignIn to build the resume request itself.
engine::Task<void> HttpAuthentication::SignInAnonymously() {
    return SignIn(transport_, session_, "Authentication.SignInAnonymously", "/v1/auth/sign-in-anonymously", nullptr);
}

engine::Task<void> HttpAuthentication::SignInWithGooglePlayGames(std::string serverCode) {
    // Both providers use the same endpoint and differ only in the provider name and the
    // credential, so the body is ready here and SignIn sends it as it stands.
    return SignIn(transport_, session_, "Authentication.SignInWithGooglePlayGames", "/v1/auth/sign-in-with-provider",
                  Json{{"provider", protocol::ProviderName(protocol::IdentityProvider::GooglePlayGames)},
                       {"credential", std::move(serverCode)}});
}

engine::Task<void> HttpAuthentication::SignInWithApple(std::string identityToken) {
    return SignIn(transport_, session_, "Authentication.SignInWithApple", "/v1/auth/sign-in-with-provider",
                  Json{{"provider", protocol::ProviderName(protocol::IdentityProvider::Apple)},
                       {"credential", std::move(identityToken)}});
}

// Unlike a sign-in, this passes the current session, because the credential is added to the player
// already signed in. The session itself is not changed by the reply.
engine::Task<void> HttpAuthentication::LinkWith(protocol::IdentityProvider provider, std::string operation,
                                                std::string credential) {
    return transport_.Call<void>(Area, std::move(operation), "/v1/auth/link-provider",
                                 Json{{"provider", protocol::ProviderName(provider)}, {"credential", std::move(credential)}},
                                 session_, [](const Json&) {});
}

engine::Task<void> HttpAuthentication::LinkWithGooglePlayGames(std::string serverCode) {
    return LinkWith(protocol::IdentityProvider::GooglePlayGames, "Authentication.LinkWithGooglePlayGames",
                    std::move(serverCode));
}

engine::Task<void> HttpAuthentication::LinkWithApple(std::string identityToken) {
    return LinkWith(protocol::IdentityProvider::Apple, "Authentication.LinkWithApple", std::move(identityToken));
}

engine::Task<std::optional<std::string>> HttpAuthentication::GetPlayerName() {
    // A local copy for the handler to capture, so that the reply can be stored without relying on
    // this object still being there.
    auto session = session_;
    return transport_.Call<std::optional<std::string>>(
        Area, "Authentication.GetPlayerName", "/v1/auth/player-info", Json::object(), session_,
        [session](const Json& j) {
            // The name is stored with the player id from the same reply, so the two belong
            // together even if the session changed while the request was under way.
            protocol::PlayerInfo info = W::PlayerInfoFrom(j);
            session->SetPlayerName(info.playerId, info.displayName);
            return info.displayName;
        });
}

engine::Task<std::string> HttpAuthentication::UpdatePlayerName(std::string name, RequestId requestId) {
    auto session = session_;
    // Read before the request goes out, because the handler takes only the name from the reply. If
    // another player signs in meanwhile, the name is still recorded under the id that asked for
    // it.
    const std::string player = session_->PlayerId();
    return transport_.Call<std::string>(Area, "Authentication.UpdatePlayerName", "/v1/auth/update-display-name",
                                        Json{{"name", std::move(name)}, {"requestId", RequestIdOrNew(requestId)}},
                                        session_, [session, player](const Json& j) {
                                            // Stores and returns the name the server answered
                                            // with, not the one requested, so the two sides agree
                                            // if they differ.
                                            std::string stored = W::String(j, "displayName");
                                            session->SetPlayerName(player, stored);
                                            return stored;
                                        });
}

void HttpAuthentication::SignOut(bool clearCredentials) {
    // Ending the session hands back its token, which is needed for the request below. Local
    // sign-out thus does not depend on the server, and when there is no token nothing is sent.
    std::optional<std::string> token = session_->End(clearCredentials);
    // Ends the session on the server too, so the old token stops working; a
    // failure there leaves a token that expires on its own.
    if (token) transport_.Send("/v1/auth/sign-out", Json::object(), *token);
}

} // namespace services
