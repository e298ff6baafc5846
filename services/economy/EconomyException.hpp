#pragma once
// Failures and refusals of the virtual economy, each with a reason.

#include "services/core/ServiceException.hpp"

#include <string_view>

namespace services {

enum class EconomyExceptionReason {
    Unknown = 50000,
    InvalidArgument = 50001,
    CurrencyNotFound = 50002,
    InventoryItemNotFound = 50003,
    VirtualPurchaseNotFound = 50004,
    PlayersInventoryItemNotFound = 50005,
    /// A currency cost is more than the player holds.
    InsufficientBalance = 50006,
    /// An item cost needs more instances than the player holds.
    InsufficientItems = 50007,
    BalanceOutOfRange = 50008,
    RateLimited = 50009,
    /// The balance was no longer the one a write with a write lock was made for.
    Conflict = 50010,
};

std::string_view ToString(EconomyExceptionReason reason);

class EconomyException : public ServiceException {
public:
    EconomyException(EconomyExceptionReason reason, const std::string& message)
        : ServiceException(int(reason), message), reason_(reason) {}
    EconomyExceptionReason Reason() const { return reason_; }

private:
    EconomyExceptionReason reason_;
};

} // namespace services
