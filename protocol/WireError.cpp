/*
 * Gives the error enums their text names, numbers an error for logs and builds economy errors. The
 * names are part of the wire format: WireFormat writes them into an error body and finds the enum
 * value again by comparing against these same functions, so changing a spelling here breaks
 * reading errors from a peer that still uses the old one.
 */
#include "protocol/WireError.hpp"

namespace protocol {

std::string_view ToString(ServiceArea area) {
    switch (area) {
    case ServiceArea::Authentication: return "Authentication";
    case ServiceArea::CloudSave: return "CloudSave";
    case ServiceArea::Leaderboards: return "Leaderboards";
    case ServiceArea::CloudCode: return "CloudCode";
    case ServiceArea::Economy: return "Economy";
    case ServiceArea::Analytics: return "Analytics";
    }
    // Reached only by a value outside the enum. No enumerator has this name, so it does not read
    // back as an area.
    return "Unknown";
}

std::string_view ToString(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::Unauthorized: return "Unauthorized";
    case ErrorKind::Validation: return "Validation";
    case ErrorKind::RateLimited: return "RateLimited";
    case ErrorKind::NotFound: return "NotFound";
    case ErrorKind::AlreadyLinked: return "AlreadyLinked";
    case ErrorKind::InvalidCredential: return "InvalidCredential";
    case ErrorKind::Refused: return "Refused";
    case ErrorKind::Failure: return "Failure";
    }
    return "Unknown";
}

std::string_view ToString(EconomyReason reason) {
    switch (reason) {
    case EconomyReason::None: return "None";
    case EconomyReason::InvalidArgument: return "InvalidArgument";
    case EconomyReason::UnknownCurrency: return "UnknownCurrency";
    case EconomyReason::UnknownItem: return "UnknownItem";
    case EconomyReason::UnknownPurchase: return "UnknownPurchase";
    case EconomyReason::InstanceNotFound: return "InstanceNotFound";
    case EconomyReason::InsufficientBalance: return "InsufficientBalance";
    case EconomyReason::InsufficientItems: return "InsufficientItems";
    case EconomyReason::BalanceOutOfRange: return "BalanceOutOfRange";
    case EconomyReason::Internal: return "Internal";
    case EconomyReason::Conflict: return "Conflict";
    }
    return "Unknown";
}

// CloudSave with RateLimited gives 2 * 100 + 3 = 203, and Economy with InsufficientBalance gives
// 5006. The highest general number is 608, so the two ranges do not meet. An economy error without
// a reason, such as a rate limit, falls through to the general form: 503.
int WireError::Code() const {
    if (area == ServiceArea::Economy && reason != EconomyReason::None) {
        return 5000 + int(reason);
    }
    return int(area) * 100 + int(kind);
}

// Refused is the default, so a new reason counts as a refusal unless it gets a branch here.
// Conflict is a refusal too, while a bad argument and an internal error keep kinds that other
// services also use.
WireError WireError::Economy(EconomyReason reason, std::string message) {
    ErrorKind kind = ErrorKind::Refused;
    if (reason == EconomyReason::InvalidArgument) {
        kind = ErrorKind::Validation;
    } else if (reason == EconomyReason::Internal) {
        kind = ErrorKind::Failure;
    }
    return WireError{ServiceArea::Economy, kind, reason, std::move(message)};
}

} // namespace protocol
