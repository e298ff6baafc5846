/*
 * Gives each economy failure reason its name as text, in string literals, so the returned view
 * stays valid for the life of the program and needs no owner.
 */
#include "services/economy/EconomyException.hpp"

namespace services {

std::string_view ToString(EconomyExceptionReason reason) {
    switch (reason) {
    case EconomyExceptionReason::Unknown: return "Unknown";
    case EconomyExceptionReason::InvalidArgument: return "InvalidArgument";
    case EconomyExceptionReason::CurrencyNotFound: return "CurrencyNotFound";
    case EconomyExceptionReason::InventoryItemNotFound: return "InventoryItemNotFound";
    case EconomyExceptionReason::VirtualPurchaseNotFound: return "VirtualPurchaseNotFound";
    case EconomyExceptionReason::PlayersInventoryItemNotFound: return "PlayersInventoryItemNotFound";
    case EconomyExceptionReason::InsufficientBalance: return "InsufficientBalance";
    case EconomyExceptionReason::InsufficientItems: return "InsufficientItems";
    case EconomyExceptionReason::BalanceOutOfRange: return "BalanceOutOfRange";
    case EconomyExceptionReason::RateLimited: return "RateLimited";
    case EconomyExceptionReason::Conflict: return "Conflict";
    }
    // Reached for a number cast to the enum that matches no enumerator, such as 50011. With no
    // default in the switch, compilers can warn when a new reason lacks a case.
    return "Unknown";
}

} // namespace services
