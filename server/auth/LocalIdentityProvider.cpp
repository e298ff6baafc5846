/*
 * Plays the provider's side of a login: depending on the behaviour set, Login refuses, succeeds
 * without a credential, or issues one for the current account, made with this object's key and
 * clock. The account starts as a random id until SetAccount replaces it.
 */
#include "server/auth/LocalIdentityProvider.hpp"

#include "server/auth/ProviderCredentials.hpp"
#include "server/crypto/SecureRandom.hpp"

#include <stdexcept>

namespace server {

LocalIdentityProvider::LocalIdentityProvider(IdentityProvider provider, std::string key, ServerClock::Source source)
    : provider_(provider), key_(std::move(key)), clock_(std::move(source)),
      account_("local-" + SecureRandom::Alphanumeric(16)) {}

void LocalIdentityProvider::SetAccount(std::string accountId) {
    // A refused id throws before the assignment, so the current account stays as it was.
    if (!ProviderCredentials::IsValidAccountId(accountId)) {
        throw std::invalid_argument("A provider account id is 1 to 64 letters, digits, '_' or '-'.");
    }
    account_ = std::move(accountId);
}

LocalIdentityProvider::LoginOutcome LocalIdentityProvider::Login() const {
    switch (behaviour_) {
    case Behaviour::Refuse:
        return {false, std::nullopt, std::string(ProviderName(provider_)) + " login was refused."};
    case Behaviour::ReturnNothing:
        return {true, std::nullopt, ""};
    case Behaviour::Issue:
        break;
    }
    return {true, ProviderCredentials::Issue(provider_, key_, account_, clock_.BaseNow()), ""};
}

} // namespace server
