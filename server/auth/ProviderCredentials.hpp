#pragma once
// Credentials of the stand-in identity providers: a Google Play Games server
// code or an Apple identity token, each naming the provider account, signed
// with that provider's key (a backend setting) and valid for a few minutes.
// The backend also refuses a credential it has seen before (single use).

#include "server/auth/IdentityProvider.hpp"
#include "server/time/TimeTypes.hpp"

#include <optional>
#include <string>
#include <string_view>

namespace server {

struct VerifiedCredential {
    IdentityProvider provider;
    std::string accountId;
    TimePoint expiresAt{};
};

class ProviderCredentials {
public:
    static constexpr std::chrono::minutes Lifetime{10};
    /// Provider account ids: 1 to 64 characters of A-Z, a-z, 0-9, "_", "-".
    static bool IsValidAccountId(std::string_view accountId);

    static std::string Issue(IdentityProvider provider, std::string_view key, std::string_view accountId,
                             TimePoint now);
    /// The account the credential names, when it is well formed, signed with the
    /// key, made for this provider and not expired.
    static std::optional<VerifiedCredential> Verify(IdentityProvider provider, std::string_view key,
                                                    std::string_view credential, TimePoint now);
};

} // namespace server
