#pragma once
// The two third-party identity providers, by the names the wire gives them.

#include "protocol/IdentityProvider.hpp"

namespace server {

using protocol::IdentityProvider;
using protocol::ProviderFromName;
using protocol::ProviderName;

} // namespace server
