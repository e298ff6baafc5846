/*
 * Turns the two failure reason enums into fixed text that matches their enumerator names. The
 * views point at string literals, so they stay valid for the whole run and need no owner.
 */
#include "services/purchasing/PurchasingTypes.hpp"

namespace services {

// The switch has no default, so a compiler with switch warnings on can point out an enumerator
// added without a name. A value outside the enum falls through to "Unknown".
std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
    case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
    case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "Unknown";
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
    case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
    case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
    case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
    case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
    case PurchaseFailureReason::UserCancelled: return "UserCancelled";
    case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
    case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
    // Breaks out to share the final return with values outside the enum.
    case PurchaseFailureReason::Unknown: break;
    }
    return "Unknown";
}

} // namespace services
