#pragma once
// The two third-party identity providers a player can sign in or link with.

#include <optional>
#include <string_view>

namespace protocol {

enum class IdentityProvider { GooglePlayGames, Apple };

/// "google-play-games" or "apple": the name stored with a linked account.
std::string_view ProviderName(IdentityProvider provider);
std::optional<IdentityProvider> ProviderFromName(std::string_view name);

} // namespace protocol
