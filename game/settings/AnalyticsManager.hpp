#pragma once
// The player's consent to analytics, and the game's three analytics events.
//
// Once per process, after the sign-in gate, the stored answer under
// "AnalyticsConsent" decides: exactly "true" starts the analytics service's
// data collection, exactly "false" is final and nothing is asked, anything
// else (nothing stored, other text, a read that failed) shows the consent
// screen. The screen's buttons store the answer; confirming also starts data
// collection.
//
// The events are recorded and flushed whatever the consent: the analytics
// service drops everything recorded before data collection starts, so
// nothing leaves the device without consent.
//
// Lives for the whole process, while the consent screen belongs to the scene:
// a reloaded scene's copy hands its screen and buttons to the instance before
// it removes itself, so a question still open when the scene reloads is shown
// again on the new scene's screen.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace game {

/// The consent as the headless run report shows it.
struct ConsentReportValues {
    /// The consent screen is showing.
    bool screen = false;
    /// Data collection has been started in this process.
    bool collecting = false;
};

class AnalyticsManager : public engine::Component {
public:
    // Out of line: the class's vtable, and so the content registration beside
    // it, is linked wherever the class is used.
    std::string TypeName() const override;

    static constexpr const char* ConsentKey = "AnalyticsConsent";

    /// The process's manager; null before the first one is created.
    static AnalyticsManager* Instance() { return instance_.Get(); }

    // Set in the scene: the consent screen and its two buttons.
    engine::Ref<engine::GameObject> AnalyticsConsentScreen;
    engine::Ref<engine::Button> confirmButton;
    engine::Ref<engine::Button> declineButton;

    /// "scoreCollected" with "userScore". Returns at once, never fails.
    void TrackScore(int score);
    /// "revivedWithCoins". Returns at once, never fails.
    void TrackReviveWithCoins();
    /// "revivedWithAd". Returns at once, never fails.
    void TrackReviveWithAd();

    /// The consent screen's confirm button.
    void ConfirmAnalyticsConsent();
    /// The consent screen's decline button.
    void DeclineAnalyticsConsent();

    bool IsConsentScreenShown() const;
    bool IsCollecting() const { return collecting_; }
    /// The start-up decision has been taken (the stored answer was read).
    bool IsConsentChecked() const { return checked_; }

    /// The process's manager as the run report shows it; none without one.
    static std::optional<ConsentReportValues> ReadReportValues();

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    engine::Task<void> CheckConsent();
    engine::Task<void> Confirm();
    engine::Task<void> Decline();
    engine::Task<void> StartCollection();
    engine::Task<void> Send(std::string eventName, nlohmann::json parameters, std::string sentLine);
    void ShowScreen(bool shown);
    /// Hooks the buttons of the screen now held to this manager.
    void HookButtons();

    /// The screen is up and the player has not answered yet.
    bool asking_ = false;
    /// An answer is being stored; further presses wait for it.
    bool answering_ = false;
    bool collecting_ = false;
    bool checked_ = false;
    int seenSceneLoads_ = 0;
    engine::Task<void> check_;
    engine::Task<void> answer_;

    static inline engine::Ref<AnalyticsManager> instance_;
};

} // namespace game
