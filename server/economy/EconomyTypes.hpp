#pragma once
// Records of the economy service: the backend answers in the wire's records.

#include "protocol/EconomyTypes.hpp"
#include "server/time/TimeTypes.hpp"

namespace server {

using protocol::CurrencyBalance;
using protocol::InventoryInstance;
using protocol::InventoryPage;
using protocol::PurchaseResult;
using protocol::ResourceChange;

} // namespace server
