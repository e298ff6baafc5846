/*
 * Turns the ads errors into fixed upper-case names. Each switch lists its enumerators without a
 * default, so a compiler that warns about unhandled ones can point out an enumerator added without
 * a name. The views refer to string literals and stay valid for the whole run.
 */
#include "services/ads/AdsTypes.hpp"

namespace services {

std::string_view ToString(AdsInitializationError error) {
    switch (error) {
    case AdsInitializationError::Unknown: return "UNKNOWN";
    case AdsInitializationError::InternalError: return "INTERNAL_ERROR";
    case AdsInitializationError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsInitializationError::AdBlockerDetected: return "AD_BLOCKER_DETECTED";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "UNKNOWN";
}

std::string_view ToString(AdsLoadError error) {
    switch (error) {
    case AdsLoadError::Unknown: return "UNKNOWN";
    case AdsLoadError::InitializeFailed: return "INITIALIZE_FAILED";
    case AdsLoadError::Internal: return "INTERNAL";
    case AdsLoadError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsLoadError::NoFill: return "NO_FILL";
    case AdsLoadError::Timeout: return "TIMEOUT";
    }
    return "UNKNOWN";
}

std::string_view ToString(AdsShowError error) {
    switch (error) {
    case AdsShowError::NotInitialized: return "NOT_INITIALIZED";
    case AdsShowError::NotReady: return "NOT_READY";
    case AdsShowError::VideoPlayerError: return "VIDEO_PLAYER_ERROR";
    case AdsShowError::InvalidArgument: return "INVALID_ARGUMENT";
    case AdsShowError::NoConnection: return "NO_CONNECTION";
    case AdsShowError::AlreadyShowing: return "ALREADY_SHOWING";
    case AdsShowError::InternalError: return "INTERNAL_ERROR";
    // Leaves the switch for the return below, so Unknown and a value outside the enum give the
    // same text.
    case AdsShowError::Unknown: break;
    }
    return "UNKNOWN";
}

} // namespace services
