#pragma once
// The state of the current run: its score and whether it has begun, and the
// menu interface around the frog's home. At scene start it slides the start-up
// cover away, shows the tutorial during a device's first runs and, once the
// profile is loaded, offers the pre-order gift until it has been collected.
// One per scene; a reload brings a fresh one in the home state.

#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/daily/RunUnderWay.hpp"
#include "game/player/RunMenu.hpp"

#include <string>

namespace game {

class DayManager;
class InventoryManager;
class PlayerMovement;

/// What the headless run report shows of the run.
struct RunReportValues {
    int score = 0;         // SessionHandler::CurrentScore
    int coins = 0;         // coins the frog picked up in this run
    bool runStarted = false; // SessionHandler::isGameStarted
};

class SessionHandler : public RunUnderWay, public RunMenu {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Score of the current run.
    int CurrentScore = 0;
    /// The run has begun (the frog left its home).
    bool isGameStarted = false;
    /// Coins the frog picked up in this run (what the run report counts).
    int coinsCollected = 0;

    /// Shows CurrentScore.
    engine::Ref<engine::Text> interfaceScore;
    /// The cover that hides the scene at start-up.
    engine::Ref<engine::GameObject> start_up_transition;
    // Menu interface, hidden at run start (the purse comes back at death).
    engine::Ref<engine::GameObject> purse;
    engine::Ref<engine::GameObject> logoContainer;
    engine::Ref<engine::GameObject> storeButton;
    engine::Ref<engine::GameObject> playerLevel;
    /// The death screen.
    engine::Ref<engine::GameObject> gameoverscreen;
    /// The tutorial display.
    engine::Ref<engine::GameObject> tutorial;
    engine::Ref<engine::GameObject> PreOrderBonusPopup;
    engine::Ref<engine::GameObject> leapTicketPopup;
    /// The gift popup's collect button: switched off while the gift is being granted.
    engine::Ref<engine::Button> preOrderBonusButton;
    engine::Ref<PlayerMovement> player;
    engine::Ref<DayManager> dayManager;
    engine::Ref<InventoryManager> invManager;

    /// Hides the menu interface, marks the run as begun and has the day
    /// tracker fetch the run's start date (not awaited).
    void SessionHandlerStartRun();
    /// Grants the pre-order gift (skin 32 and 100 rubies) and remembers it on
    /// the device. One grant at a time: the button is off while it runs, and
    /// the popup closes when the operation ends.
    void CollectPreOrderBonus();
    /// Shows the warp-ticket popup.
    void LeapTicketPopUpButton();
    /// Shows the tutorial while the device has completed at most one run.
    void CheckShowTutorial();
    /// Shows the gift popup until the gift has been collected.
    void CheckShowPreOrderBonus();

    /// The values of the scene's session (zeros when there is none).
    static RunReportValues ReadReportValues();

    bool IsRunUnderWay() const override { return isGameStarted; }
    void ShowAtDeath() override;

    void Start() override;
    void Update() override;

private:
    DAYLILY_CONTENT_ACCESS

    enum class GiftState { Offered, Granting, Settled };

    engine::Routine StartSequence();
    engine::Task<void> GrantPreOrderBonus();
    void ClosePreOrderBonus();

    GiftState giftState_ = GiftState::Offered;
};

} // namespace game
