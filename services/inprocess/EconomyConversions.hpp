#pragma once
// The backend's economy answers in the services' own types: shared by the
// in-process transport and the HTTP one, which reads the same backend types
// from the wire.

#include "protocol/EconomyDefinitions.hpp"
#include "server/economy/EconomyConfig.hpp"
#include "server/economy/EconomyTypes.hpp"
#include "services/economy/EconomyCatalog.hpp"
#include "services/economy/EconomyTypes.hpp"

#include <vector>

namespace services {

EconomyCatalog CatalogFrom(const protocol::EconomyDefinitions& config);
MakeVirtualPurchaseResult PurchaseResultFrom(const server::PurchaseResult& result);

} // namespace services
