#pragma once
// The death screen. When the frog dies, OpenDeathScreen shows the grave with
// the frog's portrait and the score, starts the experience count-up, offers
// the revives (once with coins, once with an ad or an ad-skipper item) and
// the restart, and hands the run's results to the process's RunBookkeeper,
// which books them even if the restart reloads the scene meanwhile. The
// device counters of the death (runs completed, distances) are booked at once.
// While a booking waits for the server, one line on the screen says that it
// is kept on the device; it goes once the bookings are through.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/render/Animator.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/player/DeathScreen.hpp"
#include "game/run/RunBookkeeper.hpp"

#include <memory>
#include <optional>
#include <string>

namespace game {

class DayManager;
class DeathCounter;
class InventoryManager;
class TraveledDistanceTracker;

/// The death screen as the headless run report shows it.
struct DeathScreenReportValues {
    bool opened = false;
    /// What the score label shows; none without a label.
    std::optional<std::string> scoreText;
    /// The latest booking's branch; none until it is decided.
    std::optional<std::string> branch;
    /// The line about bookings waiting for the server, as shown; none while hidden.
    std::optional<std::string> pendingLine;
};

class GameOverScript : public engine::Component, public DeathScreen {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr int ReviveCost = 50;

    bool isRevivedBeforeWithCoins = false;
    bool isRevivedBeforeWithAd = false;

    engine::Ref<engine::GameObject> gameoverScreen;
    engine::Ref<engine::GameObject> backgroundSprite;
    engine::Ref<engine::GameObject> graveContainer;
    engine::Ref<engine::GameObject> leftBackground;
    engine::Ref<engine::GameObject> rightBackground;
    engine::Ref<engine::GameObject> reviveButtonCoin;
    engine::Ref<engine::GameObject> reviveButtonAd;
    engine::Ref<engine::GameObject> restartButton;
    /// The revive button of the ad-skipper item.
    engine::Ref<engine::GameObject> replaceAdItemButton;
    /// "Score: 0007".
    engine::Ref<engine::Text> playerScore;
    /// "Best today: 0012", beside the score once the day's best is known (for
    /// a run on tomorrow's map, tomorrow's best).
    engine::Ref<engine::Text> playerDailyBest;
    /// The date of the board the run counted for.
    engine::Ref<engine::Text> currentLeaderboardDate;
    /// The frog's renderers, whose sprite names are saved as public data.
    engine::Ref<engine::SpriteRenderer> skin;
    engine::Ref<engine::SpriteRenderer> costume;
    /// The portrait on the grave.
    engine::Ref<engine::Image> profileSprite;
    engine::Ref<engine::Image> profileCostume;
    engine::Ref<DayManager> dayManager;
    engine::Ref<InventoryManager> inventoryManager;
    engine::Ref<DeathCounter> deathCounter;
    engine::Ref<TraveledDistanceTracker> traveledDistanceTracker;
    /// The restart transition; the loading screen's own when not set.
    engine::Ref<engine::Animator> lilypadTransition;
    engine::Vec3 scaleForPhone{1.0f, 1.0f, 1.0f};
    engine::Vec3 scaleForiPad{0.8f, 0.8f, 1.0f};
    bool isOnIPad = false;

    /// Runs the death screen's sequence; returns at its first wait.
    void OpenDeathScreen() override;
    /// The coin revive: 50 coins, once per run.
    void ReviveButtonHandlerCoins();
    /// The ad revive, after a watched ad or with an ad-skipper item.
    void ReviveWithAd();
    /// Plays the lily-pad transition, whose end reloads the scene.
    void RestartButton();
    /// Shows the date of the board the run counted for.
    void ShowBoardDate(const std::string& date);
    /// Shows the best of the run's day: the stored best, or this run's score when it is higher.
    void ShowDailyBest(int storedBest, int score);

    /// The line shown while bookings wait for the server.
    static constexpr const char* PendingText = "Saved on this device; it will reach the server when it is back";
    /// Shows PendingText while the player's bookings wait for the server.
    engine::Ref<engine::Text> pendingBookingsText;

    /// "Score: " and the score with at least four digits.
    static std::string ScoreText(int score);

    /// What the latest death's booking did (so far); none before a death.
    std::shared_ptr<const RunOutcome> LastOutcome() const { return outcome_; }

    /// The scene's death screen as the run report shows it.
    static DeathScreenReportValues ReadReportValues();

    void Awake() override;
    void Update() override;

private:
    void ShowReviveButtons();
    void PlayTweens();

    engine::Vec3 graveScale_{1.0f, 1.0f, 1.0f};
    bool opened_ = false;
    std::shared_ptr<const RunOutcome> outcome_;
    /// The score an earlier death of this run booked already (a revived run).
    int bookedScore_ = 0;
};

} // namespace game
