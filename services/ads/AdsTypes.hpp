/*
 * An operation reports back through the listener passed to it: initialization and loading have one
 * callback for success and one for failure, while a show has separate callbacks for failure,
 * start, click and end. Failures carry an error to branch on and a message with the details, and
 * ToString gives the error a printable name.
 */
#pragma once
// The rewarded video ads service's vocabulary: errors, completion states and
// the three listeners the game gives it.

#include <string>
#include <string_view>

namespace services {

enum class AdsInitializationError { Unknown, InternalError, InvalidArgument, AdBlockerDetected };
enum class AdsLoadError { Unknown, InitializeFailed, Internal, InvalidArgument, NoFill, Timeout };
// Unknown stands last here but first in the two enums above, so a zero-initialised AdsShowError
// reads as NotInitialized, not as Unknown.
enum class AdsShowError { NotInitialized, NotReady, VideoPlayerError, InvalidArgument, NoConnection, AlreadyShowing, InternalError, Unknown };
/// Only Completed pays a reward.
enum class AdsShowCompletionState { Skipped, Completed, Unknown };

std::string_view ToString(AdsInitializationError error);
std::string_view ToString(AdsLoadError error);
std::string_view ToString(AdsShowError error);

class AdsInitializationListener {
public:
    virtual ~AdsInitializationListener() = default;
    virtual void OnInitializationComplete() = 0;
    virtual void OnInitializationFailed(AdsInitializationError error, const std::string& message) = 0;
};

class AdsLoadListener {
public:
    virtual ~AdsLoadListener() = default;
    virtual void OnAdLoaded(const std::string& adUnitId) = 0;
    virtual void OnAdFailedToLoad(const std::string& adUnitId, AdsLoadError error, const std::string& message) = 0;
};

class AdsShowListener {
public:
    virtual ~AdsShowListener() = default;
    virtual void OnAdShowFailure(const std::string& adUnitId, AdsShowError error, const std::string& message) = 0;
    virtual void OnAdShowStart(const std::string& adUnitId) = 0;
    virtual void OnAdShowClick(const std::string& adUnitId) = 0;
    // Reaching the end is not enough for a reward: a skipped ad arrives here too, so check the
    // state.
    virtual void OnAdShowComplete(const std::string& adUnitId, AdsShowCompletionState state) = 0;
};

} // namespace services
