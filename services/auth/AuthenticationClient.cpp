/*
 * Turns sign-in, linking and name calls into operations run by the ServiceCaller. Sign-ins go
 * through its SignIn; linking and names go through Call with a reader for the reply. The name
 * readers also store the name in the session, which accepts it only while that player is still the
 * one signed in, so a late reply cannot rename another player.
 */
#include "services/auth/AuthenticationClient.hpp"

#include "protocol/IdentityProvider.hpp"

namespace services {
namespace {

namespace ops = protocol::operations;
using protocol::IdentityProvider;
using protocol::WireFormat;
using Json = nlohmann::json;

// One body shape for both providers, {"provider": ..., "credential": ...}; the operation tells a
// sign-in from a link.
Json Credential(IdentityProvider provider, std::string credential) {
    return Json{{"provider", protocol::ProviderName(provider)}, {"credential", std::move(credential)}};
}

} // namespace

engine::Task<void> AuthenticationClient::SignInAnonymously() { return caller_.SignIn(ops::SignInAnonymously, nullptr); }

engine::Task<void> AuthenticationClient::SignInWithGooglePlayGames(std::string serverCode) {
    return caller_.SignIn(ops::SignInWithGooglePlayGames,
                          Credential(IdentityProvider::GooglePlayGames, std::move(serverCode)));
}

engine::Task<void> AuthenticationClient::SignInWithApple(std::string identityToken) {
    return caller_.SignIn(ops::SignInWithApple, Credential(IdentityProvider::Apple, std::move(identityToken)));
}

engine::Task<void> AuthenticationClient::LinkWithGooglePlayGames(std::string serverCode) {
    return caller_.Call<void>(ops::LinkWithGooglePlayGames,
                              Credential(IdentityProvider::GooglePlayGames, std::move(serverCode)), [](const Json&) {});
}

engine::Task<void> AuthenticationClient::LinkWithApple(std::string identityToken) {
    return caller_.Call<void>(ops::LinkWithApple, Credential(IdentityProvider::Apple, std::move(identityToken)),
                              [](const Json&) {});
}

engine::Task<std::optional<std::string>> AuthenticationClient::GetPlayerName() {
    // The reader captures a copy of the caller, not `this`, so it does not refer to this client
    // when the reply comes.
    return caller_.Call<std::optional<std::string>>(ops::GetPlayerName, Json::object(),
                                                    [caller = caller_](const Json& j) {
                                                        protocol::PlayerInfo info = WireFormat::PlayerInfoFrom(j);
                                                        // The id comes from the reply here. An absent name
                                                        // clears the remembered one.
                                                        caller.Session().SetPlayerName(info.playerId, info.displayName);
                                                        return info.displayName;
                                                    });
}

engine::Task<std::string> AuthenticationClient::UpdatePlayerName(std::string name, RequestId requestId) {
    // The name is the player's the call is made for, known when it is made.
    const std::string player = caller_.Session().PlayerId();
    // When nobody is signed in `player` is empty, and SetPlayerName then changes nothing.
    return caller_.Call<std::string>(ops::UpdatePlayerName,
                                     Json{{"name", std::move(name)}, {"requestId", RequestIdOrNew(requestId)}},
                                     [caller = caller_, player](const Json& j) {
                                         // The reply's name is kept, not the one sent, since the
                                         // service adds to it: "Name" may come back as
                                         // "Name#1234".
                                         std::string stored = WireFormat::String(j, "displayName");
                                         caller.Session().SetPlayerName(player, stored);
                                         return stored;
                                     });
}

} // namespace services
