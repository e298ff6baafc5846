#pragma once
// The stand-in for a third-party identity provider (Google Play Games or Sign
// in with Apple) on a machine that has neither. A login yields a credential for
// the account signed in on this "device", which the backend verifies with the
// same provider key. Tests can make the login refuse, or succeed with no
// credential, as the real platforms sometimes do.

#include "server/auth/IdentityProvider.hpp"
#include "server/time/ServerClock.hpp"

#include <optional>
#include <string>

namespace server {

class LocalIdentityProvider {
public:
    enum class Behaviour {
        /// The login succeeds and hands out a fresh credential.
        Issue,
        /// The login fails with an error status and no credential.
        Refuse,
        /// The login reports success but hands out no credential.
        ReturnNothing,
    };

    struct LoginOutcome {
        bool succeeded = false;
        /// The server code or identity token; empty unless a credential was issued.
        std::optional<std::string> credential;
        /// The provider's error text when the login failed.
        std::string error;
    };

    /// key must equal the backend's setting for this provider. source gives the
    /// time written into credentials (the system clock when empty).
    LocalIdentityProvider(IdentityProvider provider, std::string key, ServerClock::Source source = {});

    IdentityProvider Provider() const { return provider_; }
    /// The provider account that later logins sign in as.
    void SetAccount(std::string accountId);
    const std::string& Account() const { return account_; }
    void SetBehaviour(Behaviour behaviour) { behaviour_ = behaviour; }
    Behaviour CurrentBehaviour() const { return behaviour_; }

    /// One login: a fresh credential for the account (each call a new one).
    LoginOutcome Login() const;

private:
    IdentityProvider provider_;
    std::string key_;
    ServerClock clock_;
    std::string account_;
    Behaviour behaviour_ = Behaviour::Issue;
};

} // namespace server
