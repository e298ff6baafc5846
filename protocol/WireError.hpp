#pragma once
// A failure of a hosted service as it travels from the backend to a client:
// the service that failed, the kind of failure and, for the economy, the
// reason. The kinds keep apart what the game tells apart: a cloud-store
// validation, rate-limit or other store failure; a leaderboard entry that does
// not exist; an economy refusal with its reason; an account already linked to
// another player; and a call without a valid session.

#include <string>
#include <string_view>

namespace protocol {

enum class ServiceArea { Authentication = 1, CloudSave = 2, Leaderboards = 3, CloudCode = 4, Economy = 5, Analytics = 6 };

enum class ErrorKind {
    /// No valid session token: missing, malformed, forged, expired or signed out.
    Unauthorized = 1,
    /// The request itself is wrong (bad key, bad name, bad amount...).
    Validation = 2,
    /// Too many requests in a short time; try again later.
    RateLimited = 3,
    /// The thing asked for does not exist (a leaderboard entry, a board, a function).
    NotFound = 4,
    /// The provider account already belongs to another player.
    AlreadyLinked = 5,
    /// A sign-in credential that the provider did not issue, or that has expired
    /// or was already used.
    InvalidCredential = 6,
    /// The economy refused the operation; EconomyReason says why.
    Refused = 7,
    /// Any other failure of the service (storage failure and the like).
    Failure = 8,
};

/// Why the economy refused or failed an operation.
enum class EconomyReason {
    None = 0,
    InvalidArgument = 1,
    UnknownCurrency = 2,
    UnknownItem = 3,
    UnknownPurchase = 4,
    InstanceNotFound = 5,
    InsufficientBalance = 6,
    InsufficientItems = 7,
    BalanceOutOfRange = 8,
    Internal = 9,
    /// The balance was not the one the write was made for (its write lock).
    Conflict = 10,
};

std::string_view ToString(ServiceArea area);
std::string_view ToString(ErrorKind kind);
std::string_view ToString(EconomyReason reason);

struct WireError {
    ServiceArea area = ServiceArea::Authentication;
    ErrorKind kind = ErrorKind::Failure;
    EconomyReason reason = EconomyReason::None;
    std::string message;

    /// A stable number for logs: area * 100 + kind, or for economy refusals and
    /// failures 5000 + the reason.
    int Code() const;
    /// The economy's failure of this reason, of the kind the reason implies.
    static WireError Economy(EconomyReason reason, std::string message);
};

} // namespace protocol
