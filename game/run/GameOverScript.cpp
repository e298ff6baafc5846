/*
 * Runs what the player sees from the frog's death until a revive or a restart. OpenDeathScreen
 * gathers the run's score, dates, profile and sprite names from the scene into one RunResults,
 * hands it to RunBookkeeper, and only then sets the revive buttons and starts the tweens. The
 * bookkeeper calls back into ShowBoardDate and ShowDailyBest, and it keeps filling the shared
 * outcome that ReadReportValues reads. The revive handlers set flags that decide which buttons the
 * next death of the same run offers. Scene references are checked before use, so a missing object
 * drops its own part of the screen and the rest goes on.
 */
#include "game/run/GameOverScript.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/settings/AnalyticsManager.hpp"
#include "game/daily/DayManager.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/BookingQueue.hpp"
#include "game/boards/LeaderboardManager.hpp"
#include "game/profile/TraveledDistanceTracker.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/run/AdReviveSubstitute.hpp"
#include "game/run/SessionHandler.hpp"
#include "game/ui/LoadingScreenManager.hpp"

#include <algorithm>

namespace game {

namespace {

using engine::Log;

// Stored on the device under this exact text: changing it would start the count again from zero.
constexpr const char* kRunsCompletedKey = "runscompleted";
// Local heights of the background: OpenDeathScreen puts it at the first, and PlayTweens moves it
// up 2266 units to the second within a second.
constexpr float kBackgroundStartY = -5908.0f;
constexpr float kBackgroundEndY = -3642.0f;
constexpr float kSidePanelsOnIPad = 250.0f;

// An empty or expired reference is skipped, so callers need no check of their own.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

// Gives an empty name both for a missing renderer and for one without a sprite.
std::string SpriteName(const engine::Ref<engine::SpriteRenderer>& renderer) {
    const engine::SpriteRenderer* r = renderer.Get();
    return r && r->sprite() ? r->sprite()->name : std::string();
}

/// No costume worn has no idle sprite: nothing is shown, as the renderer shows nothing.
std::string IdleSpriteName(const std::shared_ptr<const engine::Sprite>& idle) {
    return idle ? idle->name : std::string();
}

} // namespace

void GameOverScript::Awake() {
    // The device's model is no iPad's here.
    isOnIPad = false;
    // PlayTweens grows the grave to this size; OpenDeathScreen replaces it if isOnIPad has been
    // set by then.
    graveScale_ = scaleForPhone;
    Log::Info("Player is not using an iPad.");
    Log::Info("Is this device an iPad? False");
}

// Pads by range: 7 gives "Score: 0007", 123 gives "Score: 0123", and 12345 keeps all five digits.
// The ranges assume a score of zero or more. ShowDailyBest cuts off the "Score: " prefix, so a
// change to it must be made there too.
std::string GameOverScript::ScoreText(int score) {
    const std::string digits = std::to_string(score);
    if (score < 10) return "Score: 000" + digits;
    if (score < 100) return "Score: 00" + digits;
    if (score < 1000) return "Score: 0" + digits;
    return "Score: " + digits;
}

void GameOverScript::OpenDeathScreen() {
    // Stays set after a revive; it keeps Update from showing the pending line before the first
    // death.
    opened_ = true;
    if (isOnIPad) {
        graveScale_ = scaleForiPad;
        if (engine::GameObject* grave = graveContainer.Get()) {
            engine::Vec3 p = grave->transform().localPosition();
            grave->transform().SetLocalPosition({0.0f, p.y, p.z});
        }
    }
    // Starts the grave at nothing, so that the scale tween in PlayTweens has something to grow
    // from.
    if (engine::GameObject* grave = graveContainer.Get()) grave->transform().SetLocalScale({0.0f, 0.0f, 0.0f});

    PlayerMovement* frog = engine::FindObjectOfType<PlayerMovement>();
    if (frog) {
        if (engine::Image* image = profileCostume.Get()) image->sprite = frog->cIdle;
        if (engine::Image* image = profileSprite.Get()) image->sprite = frog->pIdle;
    }

    // Book reads run.dates without a check, so Watch has to fill it first. With no day manager the
    // task stays empty and Watch still returns an object, whose dates are then blank.
    RunResults run;
    engine::Task<std::string> runEnd;
    if (DayManager* days = dayManager.Get()) runEnd = days->CompleteRun();
    run.dates = RunDates::Watch(dayManager, std::move(runEnd));

    // Counts openings of this screen: a run that is revived and dies again adds two.
    const int runs = engine::PlayerPrefs::GetInt(kRunsCompletedKey, 0) + 1;
    engine::PlayerPrefs::SetInt(kRunsCompletedKey, runs);
    engine::PlayerPrefs::Save();
    Log::Info("Runs completed: " + std::to_string(runs));

    if (TraveledDistanceTracker* distance = traveledDistanceTracker.Get()) {
        distance->SaveLastRunDistance();
        distance->SaveIntoTotalDistanceOnDeath();
    }

    const SessionHandler* session = engine::FindObjectOfType<SessionHandler>();
    // Without a session the score is 0; Book then raises no high score, but still books an
    // addition of 0 to the total.
    const int score = session ? session->CurrentScore : 0;
    if (engine::Text* label = playerScore.Get()) label->text = ScoreText(score);
    if (engine::Text* label = playerDailyBest.Get()) label->text.clear(); // until the day's best is loaded
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackScore(score);

    run.score = score;
    // A later death of a revived run adds only what the run scored since.
    run.scoreBookedBefore = bookedScore_;
    // Raised only after the old value went into the run. With deaths at 30 and then 45, Book adds
    // 45 - 30 = 15; raising it first would give 45 - 45 = 0.
    bookedScore_ = std::max(bookedScore_, score);
    InventoryManager* hub = inventoryManager.Get();
    // Book takes the coin and jump changes out of this state, and skips both when there is none.
    if (hub) run.profile = hub->SaveState();
    if (const LeaderboardManager* boards = LeaderboardManager::Instance()) {
        run.tomorrowsMap = boards->IsTomorrowsMapInProgress();
    }
    // The public looks are the frog as it lies in the death chamber, in its
    // idle sprites; at this moment the renderers may still show its fall.
    run.skinSprite = frog ? IdleSpriteName(frog->pIdle) : SpriteName(skin);
    run.costumeSprite = frog ? IdleSpriteName(frog->cIdle) : SpriteName(costume);
    // The bookkeeper checks this reference before each use, so the bookings go on when a reload
    // removes the screen.
    run.screen = this;
    run.recorder = engine::FindObjectOfType<PositionLoggerForDemo>();
    run.deaths = deathCounter;
    // The run is moved away here, so every field must be set before. Book may call ShowBoardDate
    // on this screen before it returns, while the outcome's branch can still be empty and is
    // filled in later.
    outcome_ = RunBookkeeper::Ensure().Book(std::move(run));

    // The count-up shows the run on top of the experience the profile loaded.
    if (hub) {
        PlayerExperience& experience = hub->GetPlayerExperience();
        experience.UpdateLevelProgressBarDeathScreen(experience.TotalCollectedScore(), score);
    }

    if (engine::GameObject* background = backgroundSprite.Get()) {
        engine::Vec3 p = background->transform().localPosition();
        background->transform().SetLocalPosition({p.x, kBackgroundStartY, p.z});
    }
    ShowReviveButtons();
    PlayTweens();
}

// The coin button depends on its own flag alone. The ad button and the item button exclude each
// other, and both stay hidden once the ad revive is used.
void GameOverScript::ShowReviveButtons() {
    // With an ad-skipper item held, it pays for the ad revive instead of an ad.
    bool item = false;
    if (AdReviveSubstitute* adSkipper = engine::FindObjectOfType<AdReviveSubstitute>()) {
        item = adSkipper->CanReplaceTheAdRevive();
    }
    SetActive(reviveButtonCoin, !isRevivedBeforeWithCoins);
    if (!item && !isRevivedBeforeWithAd) {
        SetActive(reviveButtonAd, true);
        SetActive(replaceAdItemButton, false);
    } else {
        SetActive(reviveButtonAd, false);
        // This branch also covers a used ad revive without an item, hence both conditions: an item
        // and an unused revive show the button, and anything else hides it.
        SetActive(replaceAdItemButton, item && !isRevivedBeforeWithAd);
    }
}

void GameOverScript::PlayTweens() {
    if (engine::GameObject* background = backgroundSprite.Get()) {
        engine::Tweens::LocalMoveY(*background, kBackgroundEndY, 1.0f).SetEase(engine::Ease::OutSine);
    }
    // The side panels start from the grave's completion callback, so without a grave they do not
    // move either.
    engine::GameObject* grave = graveContainer.Get();
    if (!grave) return;
    // On a phone both panels end at local x 0; on an iPad the left one ends at 250 and the right
    // one at -250.
    const float side = isOnIPad ? kSidePanelsOnIPad : 0.0f;
    // The callback runs half a second later, when a reload may have removed the panels. It
    // therefore holds copies of the references, not this component, and looks them up again.
    engine::Ref<engine::GameObject> left = leftBackground;
    engine::Ref<engine::GameObject> right = rightBackground;
    engine::Tweens::Scale(*grave, graveScale_, 0.5f).SetEase(engine::Ease::OutSine).OnComplete([left, right, side] {
        if (engine::GameObject* l = left.Get()) {
            engine::Tweens::LocalMoveX(*l, side, 0.35f).SetEase(engine::Ease::OutSine);
        }
        if (engine::GameObject* r = right.Get()) {
            engine::Tweens::LocalMoveX(*r, -side, 0.35f).SetEase(engine::Ease::OutSine);
        }
    });
}

// Asks the queue every frame, so the line goes by itself once the queue stops waiting. No queue
// counts as not waiting.
void GameOverScript::Update() {
    engine::Text* line = pendingBookingsText.Get();
    if (!line) return;
    const BookingQueue* queue = BookingQueue::Instance();
    const bool waiting = opened_ && queue && queue->WaitingForServer();
    line->text = waiting ? PendingText : "";
    line->gameObject()->SetActive(waiting);
}

void GameOverScript::ShowBoardDate(const std::string& date) {
    if (engine::Text* label = currentLeaderboardDate.Get()) label->text = date;
}

void GameOverScript::ShowDailyBest(int storedBest, int score) {
    // "Score: 0012" becomes "Best today: 0012": the same four digits.
    if (engine::Text* label = playerDailyBest.Get())
        label->text = "Best today: " + ScoreText(std::max(storedBest, score)).substr(std::string("Score: ").size());
}

// Exactly 50 coins are enough, 49 are not. The payment is started without being awaited, so the
// frog revives at once, and the flag turns away a second press.
void GameOverScript::ReviveButtonHandlerCoins() {
    InventoryManager* hub = inventoryManager.Get();
    if (isRevivedBeforeWithCoins) return;
    if (!hub || hub->GetWallet().Coins() < ReviveCost) {
        Log::Info("Not enough coins to revive!");
        return;
    }
    engine::FireAndForget(hub->GetWallet().RemoveCoins(ReviveCost), "Paying for the revive");
    isRevivedBeforeWithCoins = true;
    SetActive(reviveButtonCoin, false);
    if (PlayerMovement* frog = engine::FindObjectOfType<PlayerMovement>()) frog->RevivePlayer();
    SetActive(gameoverScreen, false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackReviveWithCoins();
}

// Takes no payment and checks for no ad or item: the caller must have settled that before. The
// flag is shared by both ways, so using one also uses up the other.
void GameOverScript::ReviveWithAd() {
    if (isRevivedBeforeWithAd) return;
    isRevivedBeforeWithAd = true;
    SetActive(reviveButtonAd, false);
    if (PlayerMovement* frog = engine::FindObjectOfType<PlayerMovement>()) frog->RevivePlayer();
    SetActive(gameoverScreen, false);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->TrackReviveWithAd();
}

// The button goes first, so a second press cannot start the transition again. Nothing is reloaded
// here: the end of the animation triggers that through RestartAfterAnimation.
void GameOverScript::RestartButton() {
    SetActive(restartButton, false);
    engine::Animator* transition = lilypadTransition.Get();
    if (!transition) {
        LoadingScreenManager* loading = LoadingScreenManager::Instance();
        transition = loading ? loading->lilypadTransition.Get() : nullptr;
    }
    if (!transition) {
        Log::Error("The restart has no lily-pad transition to play.");
        return;
    }
    transition->gameObject()->SetActive(true);
    transition->Play("Lilypad_appear_gameover");
}

// Searches hidden objects too, since a revive hides the death screen. With no screen in the scene
// the values keep their defaults.
DeathScreenReportValues GameOverScript::ReadReportValues() {
    DeathScreenReportValues values;
    const GameOverScript* screen = engine::FindObjectOfType<GameOverScript>(true);
    if (!screen) return values;
    values.opened = screen->opened_;
    if (const engine::Text* label = screen->playerScore.Get()) values.scoreText = label->text;
    // An empty branch means the booking has not decided yet, and is reported as none.
    if (screen->outcome_ && !screen->outcome_->branch.empty()) values.branch = screen->outcome_->branch;
    // Checks the whole hierarchy, because the line can be active itself while a hidden parent
    // keeps it off the screen.
    if (const engine::Text* line = screen->pendingBookingsText.Get(); line && line->gameObject()->activeInHierarchy()) {
        values.pendingLine = line->text;
    }
    return values;
}

} // namespace game

// Ties the names used in scene content to the members. A member can be renamed freely, but its
// string has to keep matching the content.
DAYLILY_COMPONENT(game::GameOverScript) {
    using G = game::GameOverScript;
    d.Field("gameoverScreen", &G::gameoverScreen);
    d.Field("pendingBookingsText", &G::pendingBookingsText);
    d.Field("backgroundSprite", &G::backgroundSprite);
    d.Field("graveContainer", &G::graveContainer);
    d.Field("leftBackground", &G::leftBackground);
    d.Field("rightBackground", &G::rightBackground);
    d.Field("reviveButtonCoin", &G::reviveButtonCoin);
    d.Field("reviveButtonAd", &G::reviveButtonAd);
    d.Field("restartButton", &G::restartButton);
    d.Field("replaceAdItemButton", &G::replaceAdItemButton);
    d.Field("playerScore", &G::playerScore);
    d.Field("playerDailyBest", &G::playerDailyBest);
    d.Field("currentLeaderboardDate", &G::currentLeaderboardDate);
    d.Field("skin", &G::skin);
    d.Field("costume", &G::costume);
    d.Field("profileSprite", &G::profileSprite);
    d.Field("profileCostume", &G::profileCostume);
    d.Field("dayManager", &G::dayManager);
    d.Field("inventoryManager", &G::inventoryManager);
    d.Field("deathCounter", &G::deathCounter);
    d.Field("traveledDistanceTracker", &G::traveledDistanceTracker);
    d.Field("lilypadTransition", &G::lilypadTransition);
    d.Field("scaleForPhone", &G::scaleForPhone);
    d.Field("scaleForiPad", &G::scaleForiPad);
    // Handlers that content calls by name, which is why no call to them appears in this code.
    d.Action("ReviveButtonHandlerCoins", &G::ReviveButtonHandlerCoins);
    d.Action("ReviveWithAd", &G::ReviveWithAd);
    d.Action("RestartButton", &G::RestartButton);
}
