/*
 * Turns a provider into its text name and back, with the same spellings in both directions so that
 * a stored name reads back as the same provider.
 */
#include "protocol/IdentityProvider.hpp"

namespace protocol {

std::string_view ProviderName(IdentityProvider provider) {
    switch (provider) {
    case IdentityProvider::GooglePlayGames: return "google-play-games";
    case IdentityProvider::Apple: return "apple";
    }
    return "";
}

std::optional<IdentityProvider> ProviderFromName(std::string_view name) {
    if (name == "google-play-games") {
        return IdentityProvider::GooglePlayGames;
    }
    if (name == "apple") {
        return IdentityProvider::Apple;
    }
    // Spelling and case must match exactly, so "Apple" ends here.
    return std::nullopt;
}

} // namespace protocol
