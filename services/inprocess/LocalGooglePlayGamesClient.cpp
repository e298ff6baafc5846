/*
 * Plays the part of Google Play Games using a local identity provider. The steps build on each
 * other: Activate, then Authenticate, then RequestServerSideAccess for a code. Flags and the last
 * code live in shared state that running coroutines co-own, so they can finish after the client is
 * gone.
 */
#include "services/inprocess/LocalGooglePlayGamesClient.hpp"

#include "engine/core/Waits.hpp"
#include "services/inprocess/DeviceAccountFile.hpp"

namespace services {

LocalGooglePlayGamesClient::LocalGooglePlayGamesClient(std::string providerKey)
    : shared_(std::make_shared<Shared>(std::move(providerKey))) {}

void LocalGooglePlayGamesClient::KeepAccountIn(const std::filesystem::path& file) {
    shared_->provider.SetAccount(DeviceAccountFile(file).LoadOrStore(shared_->provider.Account()));
}

engine::Task<SignInStatus> LocalGooglePlayGamesClient::Authenticate() { return DoAuthenticate(shared_); }

engine::Task<std::string> LocalGooglePlayGamesClient::RequestServerSideAccess(bool forceRefresh) {
    return DoRequest(shared_, forceRefresh);
}

engine::Task<SignInStatus> LocalGooglePlayGamesClient::DoAuthenticate(std::shared_ptr<Shared> shared) {
    co_await engine::NextFrame();
    if (shared->delay.count() > 0) co_await engine::Delay(int(shared->delay.count()));
    if (!shared->activated) {
        // An attempt without activation also cancels an earlier success.
        shared->authenticated = false;
        co_return SignInStatus::InternalError;
    }
    // Only Refuse fails here; ReturnNothing passes and shows up later as an empty code.
    shared->authenticated =
        shared->provider.CurrentBehaviour() != server::LocalIdentityProvider::Behaviour::Refuse;
    co_return shared->authenticated ? SignInStatus::Success : SignInStatus::Canceled;
}

engine::Task<std::string> LocalGooglePlayGamesClient::DoRequest(std::shared_ptr<Shared> shared, bool forceRefresh) {
    co_await engine::NextFrame();
    if (shared->delay.count() > 0) co_await engine::Delay(int(shared->delay.count()));
    if (!shared->authenticated) co_return std::string();
    // Without forceRefresh the previous code is handed out again and the provider is not asked.
    if (!forceRefresh && !shared->lastCode.empty()) co_return shared->lastCode;
    server::LocalIdentityProvider::LoginOutcome outcome = shared->provider.Login();
    // A login without a credential stores an empty string, so the next request asks the provider
    // again even without forceRefresh.
    shared->lastCode = outcome.credential.value_or("");
    co_return shared->lastCode;
}

} // namespace services
