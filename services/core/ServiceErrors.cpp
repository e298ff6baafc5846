/*
 * Turns a wire error into a typed exception in two steps: a lost session is handled first for
 * every area, then the area picks the exception family and the kind, or for the economy the
 * reason, picks the code in it. Injected faults are mostly rewritten as a wire error and sent
 * through the same mapping, so they surface as the exceptions a real failure would give. Both
 * public functions leave only by throwing, as their [[noreturn]] declarations require.
 */
#include "services/core/ServiceErrors.hpp"

#include "services/analytics/AnalyticsException.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/cloudcode/CloudCodeException.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

namespace services {
namespace {

using protocol::EconomyReason;
using protocol::ErrorKind;
using protocol::ServiceArea;

// Shared by both directions: Throw searches a message for this text to tell a missing entry from a
// missing leaderboard, and ThrowInjected writes it into its own message to reach the same branch.
// A backend message worded differently is reported as LeaderboardNotFound.
constexpr std::string_view EntryNotFoundText = "Leaderboard entry could not be found";

// Combines two fields of the error, with rate limiting first because it is a kind and has no
// matching reason. A RateLimited error that also carries UnknownItem therefore comes out as
// RateLimited, not InventoryItemNotFound.
EconomyExceptionReason EconomyReasonOf(const protocol::WireError& e) {
    if (e.kind == ErrorKind::RateLimited) return EconomyExceptionReason::RateLimited;
    switch (e.reason) {
    case EconomyReason::InvalidArgument: return EconomyExceptionReason::InvalidArgument;
    case EconomyReason::UnknownCurrency: return EconomyExceptionReason::CurrencyNotFound;
    case EconomyReason::UnknownItem: return EconomyExceptionReason::InventoryItemNotFound;
    case EconomyReason::UnknownPurchase: return EconomyExceptionReason::VirtualPurchaseNotFound;
    case EconomyReason::InstanceNotFound: return EconomyExceptionReason::PlayersInventoryItemNotFound;
    case EconomyReason::InsufficientBalance: return EconomyExceptionReason::InsufficientBalance;
    case EconomyReason::InsufficientItems: return EconomyExceptionReason::InsufficientItems;
    case EconomyReason::BalanceOutOfRange: return EconomyExceptionReason::BalanceOutOfRange;
    case EconomyReason::Conflict: return EconomyExceptionReason::Conflict;
    // These two name no specific cause, so they leave the switch and let the kind decide below.
    case EconomyReason::None:
    case EconomyReason::Internal: break;
    }
    // A Validation error with reason None still becomes InvalidArgument, while a Failure with
    // reason Internal becomes Unknown.
    return e.kind == ErrorKind::Validation ? EconomyExceptionReason::InvalidArgument : EconomyExceptionReason::Unknown;
}

} // namespace

// The message is passed on unchanged in every branch; only the exception type and its code are
// chosen here.
void ServiceErrors::Throw(const protocol::WireError& e) {
    const std::string& message = e.message;
    // Has to come before the switch on the area: no service has a case of its own for
    // Unauthorized, so it would otherwise end in that service's default branch and callers could
    // not tell that the session is gone.
    if (e.kind == ErrorKind::Unauthorized) {
        throw RequestFailedException(RequestFailedException::Unauthorized, message);
    }
    // The outer cases have no break because each one throws on every path. An inner switch must
    // keep its default, or an unlisted kind would fall through into the next area's switch and
    // throw the wrong family.
    switch (e.area) {
    case ServiceArea::Authentication:
        switch (e.kind) {
        case ErrorKind::AlreadyLinked: throw AuthenticationException(AuthenticationErrorCode::AccountAlreadyLinked, message);
        case ErrorKind::InvalidCredential:
            throw AuthenticationException(AuthenticationErrorCode::InvalidCredential, message);
        case ErrorKind::Validation: throw AuthenticationException(AuthenticationErrorCode::InvalidParameters, message);
        case ErrorKind::RateLimited: throw AuthenticationException(AuthenticationErrorCode::RateLimited, message);
        default: throw AuthenticationException(AuthenticationErrorCode::Unknown, message);
        }
    // Cloud save tells its failures apart by exception class, where the other services use one
    // class with a code.
    case ServiceArea::CloudSave:
        switch (e.kind) {
        case ErrorKind::Validation: throw CloudSaveValidationException(message);
        case ErrorKind::RateLimited: throw CloudSaveRateLimitedException(message);
        default: throw CloudSaveFailedException(message);
        }
    case ServiceArea::Leaderboards:
        switch (e.kind) {
        // The wire kind is the same for a missing leaderboard and a missing entry, so only the
        // message separates them. The search accepts the text anywhere, which lets a prefix such
        // as an operation name stand before it.
        case ErrorKind::NotFound:
            throw LeaderboardsException(message.find(EntryNotFoundText) != std::string::npos
                                            ? LeaderboardsErrorReason::EntryNotFound
                                            : LeaderboardsErrorReason::LeaderboardNotFound,
                                        message);
        case ErrorKind::Validation: throw LeaderboardsException(LeaderboardsErrorReason::Validation, message);
        case ErrorKind::RateLimited: throw LeaderboardsException(LeaderboardsErrorReason::RateLimited, message);
        default: throw LeaderboardsException(LeaderboardsErrorReason::Unknown, message);
        }
    case ServiceArea::CloudCode:
        switch (e.kind) {
        case ErrorKind::NotFound: throw CloudCodeException(CloudCodeErrorReason::FunctionNotFound, message);
        case ErrorKind::Validation: throw CloudCodeException(CloudCodeErrorReason::Validation, message);
        case ErrorKind::RateLimited: throw CloudCodeException(CloudCodeErrorReason::RateLimited, message);
        // Only cloud code gives a plain Failure a meaning of its own, an error in the script;
        // elsewhere that kind takes the default branch, or for the economy the reason decides.
        case ErrorKind::Failure: throw CloudCodeException(CloudCodeErrorReason::ScriptError, message);
        default: throw CloudCodeException(CloudCodeErrorReason::Unknown, message);
        }
    case ServiceArea::Economy: throw EconomyException(EconomyReasonOf(e), message);
    case ServiceArea::Analytics:
        switch (e.kind) {
        case ErrorKind::Validation: throw AnalyticsException(AnalyticsErrorReason::Validation, message);
        case ErrorKind::RateLimited: throw AnalyticsException(AnalyticsErrorReason::RateLimited, message);
        default: throw AnalyticsException(AnalyticsErrorReason::Unknown, message);
        }
    }
    // Reached only when the area holds a value that none of the cases names; it keeps the function
    // from returning.
    throw RequestFailedException(RequestFailedException::Unknown, message);
}

void ServiceErrors::ThrowInjected(std::optional<ServiceArea> area, FaultKind kind, std::string_view operation) {
    std::string message = InjectedFailureMessage(operation, kind);
    // Without an area there is no service family to choose, so each fault kind gives the same
    // ServicesNotInitialized error.
    if (!area) {
        throw RequestFailedException(RequestFailedException::ServicesNotInitialized, message);
    }
    // Starting values for the kinds below that just break: they end as a plain Failure without a
    // reason.
    ErrorKind errorKind = ErrorKind::Failure;
    EconomyReason reason = EconomyReason::None;
    switch (kind) {
    // This fault and the next belong to no service, so they are thrown directly and skip the
    // mapping by area.
    case FaultKind::RequestFailed: throw RequestFailedException(RequestFailedException::NetworkError, message);
    case FaultKind::Unauthorized: throw RequestFailedException(RequestFailedException::Unauthorized, message);
    case FaultKind::Validation:
        errorKind = ErrorKind::Validation;
        reason = EconomyReason::InvalidArgument;
        break;
    case FaultKind::RateLimited: errorKind = ErrorKind::RateLimited; break;
    case FaultKind::Failure: reason = EconomyReason::Internal; break;
    // One fault kind has to stand for several economy reasons. An injected NotFound there always
    // reads as PlayersInventoryItemNotFound, even for an operation on a currency or a purchase.
    case FaultKind::NotFound:
        errorKind = ErrorKind::NotFound;
        reason = EconomyReason::InstanceNotFound;
        // Replaces the message so that the text search in Throw succeeds and the result is
        // EntryNotFound; with the general message it would depend on that wording.
        if (*area == ServiceArea::Leaderboards) {
            message = fmt::format("{0}: {1} ({2}, injected).", operation, EntryNotFoundText, ToString(kind));
        }
        break;
    case FaultKind::AlreadyLinked: errorKind = ErrorKind::AlreadyLinked; break;
    case FaultKind::InvalidCredential: errorKind = ErrorKind::InvalidCredential; break;
    // Refused has a specific result only in the economy, where it becomes InsufficientBalance. In
    // other areas Throw has no case for it and uses the default.
    case FaultKind::Refused:
        errorKind = ErrorKind::Refused;
        reason = EconomyReason::InsufficientBalance;
        break;
    case FaultKind::Cancelled:
    case FaultKind::Declined:
    case FaultKind::NoFill:
    case FaultKind::Skipped: break; // outcomes of the device's stand-ins: a plain failure for a backend call
    }
    // The reasons chosen above apply to the economy alone, so an error for another area is sent on
    // without one.
    if (*area != ServiceArea::Economy) {
        reason = EconomyReason::None;
    }
    // For example, Validation in the economy carries InvalidArgument and ends as EconomyException
    // with InvalidArgument, while in cloud save it ends as CloudSaveValidationException.
    Throw(protocol::WireError{*area, errorKind, reason, message});
}

} // namespace services
