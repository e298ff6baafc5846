/*
 * Drives the scene's menu from start-up to the death screen and grants the pre-order gift. Start
 * launches a routine that uncovers the scene, decides on the tutorial, and then waits for the
 * inventory before it looks at the gift. SessionHandlerStartRun hides the menu pieces and sets
 * isGameStarted, which the run report reads. The gift moves one way through giftState_, from
 * Offered to Granting to Settled, while a device preference carries the collected mark over to
 * later scenes.
 */
#include "game/run/SessionHandler.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/player/PlayerMovement.hpp"

#include <exception>
#include <stdexcept>

namespace game {

namespace {

// A reference that yields no object is skipped, so a scene without one of the menu pieces still
// runs.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

constexpr const char* kRunsCompletedKey = "runscompleted";
constexpr const char* kPreOrderBonusKey = "PreOrderBonusCollected";

} // namespace

void SessionHandler::Start() { StartRoutine(StartSequence()); }

engine::Routine SessionHandler::StartSequence() {
    if (engine::GameObject* cover = start_up_transition.Get()) {
        engine::Ref<engine::GameObject> coverRef(cover);
        // Nothing waits for this tween: the steps below go on while the cover is still sliding.
        engine::Tweens::LocalMoveX(*cover, 3800.0f, 1.25f)
            .SetEase(engine::Ease::InCubic)
            .OnComplete([coverRef] {
                // The reference is asked again here because the cover may have gone by the time
                // the tween ends.
                if (engine::GameObject* o = coverRef.Get()) o->SetActive(false);
            });
    }
    // Comes before the wait below, so the tutorial does not depend on the profile being loaded.
    CheckShowTutorial();
    // Without a loaded profile the gift is never offered.
    while (!(invManager && invManager->IsInitialized())) co_await engine::NextFrame();
    CheckShowPreOrderBonus();
}

// The label is rewritten from CurrentScore on each update, so code that changes the score need not
// touch the label.
void SessionHandler::Update() {
    if (engine::Text* label = interfaceScore.Get()) label->text = std::to_string(CurrentScore);
}

void SessionHandler::CheckShowTutorial() {
    engine::Log::Info("Checking show tutorial...");
    // A missing count reads as 0, so stored counts of 0 and 1 show the tutorial and 2 or more hide
    // it.
    if (engine::PlayerPrefs::GetInt(kRunsCompletedKey, 0) > 1) {
        engine::Log::Info("Tutorial is shown enough");
        SetActive(tutorial, false);
    } else {
        engine::Log::Info("Tutorial is not shown enough lol");
        SetActive(tutorial, true);
    }
}

void SessionHandler::CheckShowPreOrderBonus() {
    // Only a stored 1 counts as collected; a missing key reads as 0 and shows the popup.
    if (engine::PlayerPrefs::GetInt(kPreOrderBonusKey, 0) != 1) SetActive(PreOrderBonusPopup, true);
}

void SessionHandler::SessionHandlerStartRun() {
    SetActive(purse, false);
    SetActive(logoContainer, false);
    SetActive(storeButton, false);
    SetActive(playerLevel, false);
    isGameStarted = true;
    if (DayManager* days = dayManager.Get()) days->StartRun();
}

void SessionHandler::CollectPreOrderBonus() {
    // A second press while the gift is being granted (or after) would grant it again.
    if (giftState_ != GiftState::Offered) return;
    // Set before the task starts, because the button may be unassigned and then only this state
    // keeps a second press out.
    giftState_ = GiftState::Granting;
    if (engine::Button* button = preOrderBonusButton.Get()) button->interactable = false;
    engine::FireAndForget(GrantPreOrderBonus(), "Collecting the pre-order gift");
}

// The steps run strictly in order: skin, rubies, flag. An exception from the skin skips the rubies
// and the flag, and one from the rubies skips the flag.
engine::Task<void> SessionHandler::GrantPreOrderBonus() {
    try {
        InventoryManager* inventory = invManager.Get();
        // Thrown inside the try, so a missing hub ends like a failed booking: logged, flag
        // unwritten, popup closed.
        if (!inventory) throw std::runtime_error("no profile hub is set");
        // The skin's own id: booked again (the game killed before the flag was
        // written), it is given once.
        // (Each task is made before it is awaited: GCC 12 frees temporaries of a co_await expression twice.)
        engine::Task<void> skin =
            inventory->GetOwnedInventory().GiveSkinIfNotOwned(32, "SKIN_32_COOL_FROG", BookingQueue::DeviceRequestId("gift-skin"));
        co_await skin;
        engine::Task<void> rubies = inventory->GetWallet().AddRubiesReward(100);
        co_await rubies;
        engine::PlayerPrefs::SetInt(kPreOrderBonusKey, 1);
        engine::PlayerPrefs::Save();
    } catch (const std::exception& e) {
        // The flag stays unwritten, so the gift is offered again at the next
        // scene start; it is not offered again in this one, as the local ruby
        // total already holds the reward.
        engine::Log::Error("Collecting the pre-order gift failed: {0}", e.what());
    }
    ClosePreOrderBonus();
}

// Reached after success and failure alike. Nothing sets the state back to Offered, so later
// presses on this component are ignored.
void SessionHandler::ClosePreOrderBonus() {
    giftState_ = GiftState::Settled;
    SetActive(PreOrderBonusPopup, false);
}

void SessionHandler::LeapTicketPopUpButton() { SetActive(leapTicketPopup, true); }

// Leaves isGameStarted set, so IsRunUnderWay still answers true once the death screen is up.
void SessionHandler::ShowAtDeath() {
    SetActive(purse, true);
    SetActive(gameoverscreen, true);
}

RunReportValues SessionHandler::ReadReportValues() {
    RunReportValues values;
    if (const SessionHandler* session = engine::FindObjectOfType<SessionHandler>(true)) {
        values.score = session->CurrentScore;
        values.coins = session->coinsCollected;
        values.runStarted = session->isGameStarted;
    }
    return values;
}

} // namespace game

// The quoted names are registered apart from the C++ identifiers, so a renamed member must keep
// its string while content refers to it.
DAYLILY_COMPONENT(game::SessionHandler) {
    using S = game::SessionHandler;
    d.Field("interfaceScore", &S::interfaceScore);
    d.Field("start_up_transition", &S::start_up_transition);
    d.Field("purse", &S::purse);
    d.Field("logoContainer", &S::logoContainer);
    d.Field("storeButton", &S::storeButton);
    d.Field("playerLevel", &S::playerLevel);
    d.Field("gameoverscreen", &S::gameoverscreen);
    d.Field("tutorial", &S::tutorial);
    d.Field("PreOrderBonusPopup", &S::PreOrderBonusPopup);
    d.Field("leapTicketPopup", &S::leapTicketPopup);
    d.Field("preOrderBonusButton", &S::preOrderBonusButton);
    d.Field("player", &S::player);
    d.Field("dayManager", &S::dayManager);
    d.Field("invManager", &S::invManager);
    d.Action("SessionHandlerStartRun", &S::SessionHandlerStartRun);
    d.Action("CollectPreOrderBonus", &S::CollectPreOrderBonus);
    d.Action("LeapTicketPopUpButton", &S::LeapTicketPopUpButton);
    d.Action("CheckShowTutorial", &S::CheckShowTutorial);
    d.Action("CheckShowPreOrderBonus", &S::CheckShowPreOrderBonus);
}
