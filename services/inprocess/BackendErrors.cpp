/*
 * Maps backend errors onto exceptions of the service they concern. Throw looks at the area first
 * and at the kind second, and economy errors go through EconomyReasonOf for their finer reason.
 * ThrowInjected answers a few faults directly and turns the rest into a BackendError for Throw, so
 * an injected fault and a real error follow the same mapping. Neither function returns: every path
 * ends in a throw.
 */
#include "services/inprocess/BackendErrors.hpp"

#include "services/analytics/AnalyticsException.hpp"
#include "services/auth/AuthenticationException.hpp"
#include "services/cloudcode/CloudCodeException.hpp"
#include "services/cloudsave/CloudSaveException.hpp"
#include "services/economy/EconomyException.hpp"
#include "services/leaderboards/LeaderboardsException.hpp"

#include <fmt/format.h>

namespace services {
namespace {

using server::ErrorKind;
using server::ServiceArea;

// Shared by both directions: Throw searches for this text to recognise a missing entry, and
// ThrowInjected writes it into the message to be recognised. The search is exact, so a changed
// letter or capital changes which reason callers see.
constexpr std::string_view EntryNotFoundText = "Leaderboard entry could not be found";

// Picks the economy reason in three steps: rate limiting by kind, then the specific reason, then
// the kind again for errors that carry no useful reason.
EconomyExceptionReason EconomyReasonOf(const server::BackendError& e) {
    // Checked before the reason because rate limiting has its own kind and no matching
    // EconomyReason; an injected rate limit arrives here with the reason None.
    if (e.Kind() == ErrorKind::RateLimited) return EconomyExceptionReason::RateLimited;
    switch (e.Reason()) {
    case server::EconomyReason::InvalidArgument: return EconomyExceptionReason::InvalidArgument;
    case server::EconomyReason::UnknownCurrency: return EconomyExceptionReason::CurrencyNotFound;
    case server::EconomyReason::UnknownItem: return EconomyExceptionReason::InventoryItemNotFound;
    case server::EconomyReason::UnknownPurchase: return EconomyExceptionReason::VirtualPurchaseNotFound;
    case server::EconomyReason::InstanceNotFound: return EconomyExceptionReason::PlayersInventoryItemNotFound;
    case server::EconomyReason::InsufficientBalance: return EconomyExceptionReason::InsufficientBalance;
    case server::EconomyReason::InsufficientItems: return EconomyExceptionReason::InsufficientItems;
    case server::EconomyReason::BalanceOutOfRange: return EconomyExceptionReason::BalanceOutOfRange;
    case server::EconomyReason::Conflict: return EconomyExceptionReason::Conflict;
    // These two say nothing specific, so they leave the switch and the kind decides below.
    case server::EconomyReason::None:
    case server::EconomyReason::Internal: break;
    }
    // A Validation error with the reason None becomes InvalidArgument; a Failure with the reason
    // Internal becomes Unknown.
    return e.Kind() == ErrorKind::Validation ? EconomyExceptionReason::InvalidArgument : EconomyExceptionReason::Unknown;
}

} // namespace

// Each inner switch has a default that throws, so no area runs on into the next one.
void BackendErrors::Throw(const server::BackendError& e) {
    const std::string message = e.what();
    // Tested before the area, so a rejected session looks the same to callers whichever service
    // was used, and the area switches need no case for it.
    if (e.Kind() == ErrorKind::Unauthorized) {
        throw RequestFailedException(RequestFailedException::Unauthorized, message);
    }
    switch (e.Area()) {
    case ServiceArea::Authentication:
        switch (e.Kind()) {
        case ErrorKind::AlreadyLinked: throw AuthenticationException(AuthenticationErrorCode::AccountAlreadyLinked, message);
        case ErrorKind::InvalidCredential:
            throw AuthenticationException(AuthenticationErrorCode::InvalidCredential, message);
        case ErrorKind::Validation: throw AuthenticationException(AuthenticationErrorCode::InvalidParameters, message);
        case ErrorKind::RateLimited: throw AuthenticationException(AuthenticationErrorCode::RateLimited, message);
        default: throw AuthenticationException(AuthenticationErrorCode::Unknown, message);
        }
    case ServiceArea::CloudSave:
        switch (e.Kind()) {
        case ErrorKind::Validation: throw CloudSaveValidationException(message);
        case ErrorKind::RateLimited: throw CloudSaveRateLimitedException(message);
        default: throw CloudSaveFailedException(message);
        }
    case ServiceArea::Leaderboards:
        switch (e.Kind()) {
        // One kind covers two situations here, and only the message tells them apart. "Leaderboard
        // entry could not be found" anywhere in it gives EntryNotFound; any other text gives
        // LeaderboardNotFound.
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
        switch (e.Kind()) {
        case ErrorKind::NotFound: throw CloudCodeException(CloudCodeErrorReason::FunctionNotFound, message);
        case ErrorKind::Validation: throw CloudCodeException(CloudCodeErrorReason::Validation, message);
        case ErrorKind::RateLimited: throw CloudCodeException(CloudCodeErrorReason::RateLimited, message);
        // Cloud code reports a plain Failure as a script error, so Unknown is left for kinds not
        // listed here, such as Refused.
        case ErrorKind::Failure: throw CloudCodeException(CloudCodeErrorReason::ScriptError, message);
        default: throw CloudCodeException(CloudCodeErrorReason::Unknown, message);
        }
    case ServiceArea::Economy: throw EconomyException(EconomyReasonOf(e), message);
    case ServiceArea::Analytics:
        switch (e.Kind()) {
        case ErrorKind::Validation: throw AnalyticsException(AnalyticsErrorReason::Validation, message);
        case ErrorKind::RateLimited: throw AnalyticsException(AnalyticsErrorReason::RateLimited, message);
        default: throw AnalyticsException(AnalyticsErrorReason::Unknown, message);
        }
    }
    // Reached only by an area value the switch does not list; it keeps the promise of not
    // returning.
    throw RequestFailedException(RequestFailedException::Unknown, message);
}

void BackendErrors::ThrowInjected(std::optional<server::ServiceArea> area, FaultKind kind,
                                  const std::string& operation) {
    std::string message = fmt::format("{0} failed ({1}, injected).", operation, ToString(kind));
    // Without an area there is no service to choose an exception for, so the fault kind affects
    // only the message.
    if (!area) {
        throw RequestFailedException(RequestFailedException::ServicesNotInitialized, message);
    }
    // A plain failure is the starting point; the cases below change only what differs from it.
    ErrorKind serverKind = ErrorKind::Failure;
    server::EconomyReason reason = server::EconomyReason::None;
    switch (kind) {
    // This and the next case throw at once, as their exceptions are the same for every area.
    case FaultKind::RequestFailed: throw RequestFailedException(RequestFailedException::NetworkError, message);
    case FaultKind::Unauthorized: throw RequestFailedException(RequestFailedException::Unauthorized, message);
    case FaultKind::Validation:
        serverKind = ErrorKind::Validation;
        reason = server::EconomyReason::InvalidArgument;
        break;
    case FaultKind::RateLimited: serverKind = ErrorKind::RateLimited; break;
    // The kind stays Failure from above; only the economy reason is filled in.
    case FaultKind::Failure: reason = server::EconomyReason::Internal; break;
    case FaultKind::NotFound:
        serverKind = ErrorKind::NotFound;
        reason = server::EconomyReason::InstanceNotFound;
        // Leaderboards need the entry text in the message, or Throw would report a missing
        // leaderboard. The rebuilt message therefore ends as EntryNotFound.
        if (*area == ServiceArea::Leaderboards) {
            message = fmt::format("{0}: {1} ({2}, injected).", operation, EntryNotFoundText, ToString(kind));
        }
        break;
    case FaultKind::AlreadyLinked: serverKind = ErrorKind::AlreadyLinked; break;
    case FaultKind::InvalidCredential: serverKind = ErrorKind::InvalidCredential; break;
    // Only the economy has a matching reason. Elsewhere Refused falls to the default of its area,
    // for example CloudSaveFailedException for cloud save.
    case FaultKind::Refused:
        serverKind = ErrorKind::Refused;
        reason = server::EconomyReason::InsufficientBalance;
        break;
    case FaultKind::Cancelled:
    case FaultKind::Declined:
    case FaultKind::NoFill:
    case FaultKind::Skipped: break; // outcomes of the device's stand-ins: a plain failure for a backend call
    }
    // The cases above set a reason without looking at the area, so it is dropped here for services
    // that have none.
    if (*area != ServiceArea::Economy) {
        reason = server::EconomyReason::None;
    }
    // For example, NotFound in the economy arrives with InstanceNotFound and leaves as
    // PlayersInventoryItemNotFound, while NotFound in cloud code leaves as FunctionNotFound.
    Throw(server::BackendError(*area, serverKind, message, reason));
}

} // namespace services
