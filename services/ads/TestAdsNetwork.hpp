#pragma once
// The rewarded video ads service on a machine without an ads network: it
// serves test ads only (whatever test mode the game asks for; TestMode() tells
// what it asked). A load makes one ad of a unit ready; a show plays it and
// uses it up. Tests choose support, failures of initialisation, loads and
// shows, how an ad ends (completed, skipped), and how long each step takes.
// Every answer comes on a later frame.

#include "services/ads/AdsTypes.hpp"
#include "services/ads/RewardedAds.hpp"
#include "services/core/CallbackGuard.hpp"
#include "services/core/FaultPlan.hpp"

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace services {

class TestAdsNetwork : public RewardedAds {
public:
    // --- The service, as the game calls it ---------------------------------
    bool IsInitialized() const override { return initialized_; }
    bool IsSupported() const override { return supported_; }
    void Initialize(const std::string& gameId, bool testMode, AdsInitializationListener& listener,
                    CallbackGuard guard = {}) override;
    void Load(const std::string& adUnitId, AdsLoadListener& listener, CallbackGuard guard = {}) override;
    void Show(const std::string& adUnitId, AdsShowListener& listener, CallbackGuard guard = {}) override;

    // --- What tests choose and read -------------------------------------------
    void SetSupported(bool supported) { supported_ = supported; }
    /// "Ads.Initialize", "Ads.Load" and "Ads.Show" of the plan (not owned) add
    /// their latency and fail as it says: a load with "no-fill" finds no ad,
    /// a show with "skipped" plays and ends skipped; other kinds are the
    /// service's internal error.
    void UseFaults(FaultPlan* faults) { faults_ = faults; }
    void FailInitialization(AdsInitializationError error, std::string message = "");
    /// The next load of the unit fails ("" for any unit).
    void FailNextLoad(const std::string& adUnitId, AdsLoadError error, std::string message = "");
    /// The next show of the unit fails before it starts ("" for any unit).
    void FailNextShow(const std::string& adUnitId, AdsShowError error, std::string message = "");
    /// How the following shows end (Completed unless set).
    void SetCompletionState(AdsShowCompletionState state) { completion_ = state; }
    void SetLoadDelay(std::chrono::milliseconds delay) { loadDelay_ = delay; }
    void SetShowDuration(std::chrono::milliseconds duration) { showDuration_ = duration; }
    const std::string& GameId() const { return gameId_; }
    bool TestMode() const { return testMode_; }
    bool IsReady(const std::string& adUnitId) const { return ready_.contains(adUnitId); }
    /// Shows of the unit that started playing.
    int ShowsStarted(const std::string& adUnitId) const;

private:
    template <typename Failure>
    static std::optional<Failure> Take(std::map<std::string, Failure>& failures, const std::string& adUnitId);
    CallbackGuard Self() const { return CallbackGuard(life_); }

    bool supported_ = true;
    bool initialized_ = false;
    bool initializing_ = false;
    std::string gameId_;
    bool testMode_ = true;
    std::optional<std::pair<AdsInitializationError, std::string>> initFailure_;
    std::map<std::string, std::pair<AdsLoadError, std::string>> loadFailures_;
    std::map<std::string, std::pair<AdsShowError, std::string>> showFailures_;
    AdsShowCompletionState completion_ = AdsShowCompletionState::Completed;
    std::chrono::milliseconds loadDelay_{0};
    std::chrono::milliseconds showDuration_{0};
    std::set<std::string> ready_;
    bool showing_ = false;
    std::map<std::string, int> showsStarted_;
    FaultPlan* faults_ = nullptr;
    std::shared_ptr<char> life_ = std::make_shared<char>();
};

} // namespace services
