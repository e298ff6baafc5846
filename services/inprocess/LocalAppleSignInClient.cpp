/*
 * Plays the part of Sign in with Apple using a local identity provider. A login waits a frame and
 * any set delay, checks support, then asks the provider and maps its outcome to an error, an empty
 * result or a credential.
 */
#include "services/inprocess/LocalAppleSignInClient.hpp"

#include "engine/core/Waits.hpp"
#include "services/inprocess/DeviceAccountFile.hpp"

namespace services {

LocalAppleSignInClient::LocalAppleSignInClient(std::string providerKey)
    : shared_(std::make_shared<Shared>(std::move(providerKey))) {}

void LocalAppleSignInClient::KeepAccountIn(const std::filesystem::path& file) {
    shared_->provider.SetAccount(DeviceAccountFile(file).LoadOrStore(shared_->provider.Account()));
}

// The coroutine is static and owns a share of the state, so a login under way survives the
// client's destruction.
engine::Task<AppleLoginResult> LocalAppleSignInClient::LoginWithAppleId(bool, bool) { return DoLogin(shared_); }

engine::Task<AppleLoginResult> LocalAppleSignInClient::DoLogin(std::shared_ptr<Shared> shared) {
    co_await engine::NextFrame();
    if (shared->delay.count() > 0) co_await engine::Delay(int(shared->delay.count()));
    // Read after the waits, so a change made to the setting meanwhile still counts.
    if (!shared->supported) {
        co_return AppleLoginResult{"Sign in with Apple is not supported on this device.", false, ""};
    }
    server::LocalIdentityProvider::LoginOutcome outcome = shared->provider.Login();
    if (!outcome.succeeded) {
        co_return AppleLoginResult{outcome.error, false, ""};
    }
    if (!outcome.credential) {
        // Nothing went wrong but no Apple credential came back, hence neither an error nor a
        // token.
        co_return AppleLoginResult{std::nullopt, false, ""};
    }
    co_return AppleLoginResult{std::nullopt, true, *outcome.credential};
}

} // namespace services
