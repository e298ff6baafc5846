/*
 * Builds a "Main" scene in which a whole run can be played and booked, and reads the results back
 * from the embedded backend. The usual path is StartPlayer, StartRun, Die and WaitUntilBooked,
 * after which Stored, Public, BoardScore and HeldCoins tell what was really kept. StartPlayer
 * writes the player's keys and coins before the scene loads, because the profile reads them on
 * start. Loading "Main" again builds everything anew, while bookings and the outcome of a death
 * live on.
 */
#pragma once
// The daily map's scene plus what a death books: the profile hub with its
// death-screen labels, the device counters and the death screen itself. The
// server clock is pinned; a run is started through the session and ended by
// opening the death screen.

#include "../daily/DailyMapFixture.hpp"

#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Slider.hpp"
#include "game/profile/DeathCounter.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/profile/TraveledDistanceTracker.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"
#include "game/run/GameOverScript.hpp"
#include "game/run/RunBookkeeper.hpp"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace deathtest {

class DeathScreenFixture : public dailytest::DailyMapFixture {
protected:
    DeathScreenFixture() {
        // Runs on each load of "Main", so the pointers below then refer to the new scene's
        // objects. BuildDeathScreen uses the spawner, session and days, and therefore comes last.
        engine->RegisterScene("Main", [this](engine::Scene&) {
            ++builds;
            BuildScene();
            BuildDailyMap();
            BuildDeathScreen();
        });
    }

    void BuildDeathScreen() {
        recorder = spawner->player->AddComponent<game::PositionLoggerForDemo>();
        engine::GameObject::Create("ReplayManagerCloud")->AddComponent<game::ReplayManagerCloud>();
        engine::GameObject* counters = engine::GameObject::Create("DeviceCounters");
        deaths = counters->AddComponent<game::DeathCounter>();
        distance = counters->AddComponent<game::TraveledDistanceTracker>();

        hub = engine::GameObject::Create("InventoryManager")->AddComponent<game::InventoryManager>();
        hub->GetWallet().CoinsUIText = Label("Purse");
        hub->GetLevelDisplay().PlayerLevelUIDeathScreenText = Label("DeathLevel");
        hub->GetLevelDisplay().XPTextDeathScreen = Label("DeathXP");
        hub->GetLevelDisplay().LevelProgressBarDeathScreen = engine::GameObject::Create("DeathBar")->AddComponent<engine::Slider>();
        hub->GetDailyBest().dayManager = days;
        hub->GetProfileStatistics().deathCounter = deaths;
        // The session and the death screen share one hub and one day manager, so coins and dates
        // changed through one are seen by the other.
        session->invManager = hub;
        session->dayManager = days;

        engine::GameObject* screen = engine::GameObject::Create("DeathScreen");
        gameOver = engine::GameObject::Create("GameManager")->AddComponent<game::GameOverScript>();
        gameOver->gameoverScreen = screen;
        gameOver->playerScore = Label("Score", screen);
        gameOver->currentLeaderboardDate = Label("BoardDate", screen);
        gameOver->playerDailyBest = Label("DailyBest", screen);
        gameOver->reviveButtonCoin = engine::GameObject::Create("ReviveCoins", screen);
        gameOver->reviveButtonAd = engine::GameObject::Create("ReviveAd", screen);
        gameOver->replaceAdItemButton = engine::GameObject::Create("ReviveItem", screen);
        gameOver->restartButton = engine::GameObject::Create("Restart", screen);
        // The sprite names are what a death saves as the public looks, so tests compare against
        // these two strings.
        gameOver->skin = Looks("Skin", "frog_green_0");
        gameOver->costume = Looks("Costume", "costume_crown_0");
        gameOver->dayManager = days;
        gameOver->inventoryManager = hub;
        gameOver->deathCounter = deaths;
        gameOver->traveledDistanceTracker = distance;
    }

    static engine::Text* Label(const std::string& name, engine::GameObject* parent = nullptr) {
        auto* text = engine::GameObject::Create(name, parent)->AddComponent<engine::Text>();
        // The dash tells a label that was never written from one that was cleared to "".
        text->text = "-";
        return text;
    }
    static engine::SpriteRenderer* Looks(const std::string& name, const std::string& sprite) {
        auto* renderer = engine::GameObject::Create(name)->AddComponent<engine::SpriteRenderer>();
        auto shown = std::make_shared<engine::Sprite>();
        shown->name = sprite;
        renderer->SetSprite(shown);
        return renderer;
    }

    /// A signed-in player with these keys and coins, the scene loaded and
    /// the profile and the day known.
    void StartPlayer(std::map<std::string, std::string> keys, std::int64_t coins = 0) {
        StartSignedIn();
        // No keys means no save at all, which leaves a new player's cloud without entries instead
        // of with empty ones.
        if (!keys.empty()) Await(Suite().CloudSave().Save(keys));
        Await(Suite().Economy().SetBalance("COIN", coins));
        StartGame();
        // The profile, the balances and the date arrive separately, and a run needs all three. The
        // hub is tested for null first because it is set only when the scene is built.
        ASSERT_TRUE(RunUntil([this] { return hub && hub->IsInitialized() && hub->GetWallet().BalancesLoaded() &&
                                             days->IsGameOpenDateKnown(); }))
            << ::testing::PrintToString(log.Messages());
    }
    /// Leaves home (the run-start date is fetched) and scores.
    void StartRun(int score) {
        // The start date is still being fetched when this returns. A test that changes the clock
        // or reloads afterwards must first wait for the date or for IsRunStartSettled.
        session->SessionHandlerStartRun();
        session->CurrentScore = score;
    }
    // The outcome is filled in while the booking runs, so its fields are final only after
    // WaitUntilBooked. The next Die replaces the pointer; a test that needs the earlier death's
    // outcome keeps a copy first.
    void Die() {
        gameOver->OpenDeathScreen();
        outcome = gameOver->LastOutcome();
    }
    // The bookkeeper is asked statically, so this also waits for a booking that began in a scene
    // since unloaded.
    bool WaitUntilBooked(int maxFrames = 1200) {
        return RunUntil([] { return game::RunBookkeeper::IsIdle(); }, maxFrames);
    }

    // Reads the backend, not the hub. An absent key gives nullopt, which differs from a key stored
    // as "".
    std::optional<std::string> Stored(const std::string& key) {
        auto data = Await(Suite().CloudSave().Load({key}));
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    // Reads the player's public data by player id, apart from the private keys that Stored
    // returns.
    std::optional<std::string> Public(const std::string& key) {
        auto data = Await(Suite().CloudSave().LoadPublic(PlayerId(), {key}));
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    /// The player's score on a board; none without an entry.
    std::optional<double> BoardScore(const std::string& board) {
        // A missing entry arrives as an exception. Other failures end up as nullopt too, so faults
        // are cleared before a board is read.
        try {
            return Await(Suite().Leaderboards().GetPlayerScore(board)).Score;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // The balance as the backend holds it, which can lag behind the wallet until the bookings are
    // through. A missing balance throws instead of counting as 0, so that it cannot pass for an
    // empty purse.
    std::int64_t HeldCoins() {
        auto held = Suite().HeldBalances();
        if (!held) throw std::runtime_error("nobody is signed in");
        for (const auto& b : *held) {
            if (b.CurrencyId == "COIN") return b.Balance;
        }
        throw std::runtime_error("no coin balance");
    }

    game::InventoryManager* hub = nullptr;
    game::GameOverScript* gameOver = nullptr;
    game::DeathCounter* deaths = nullptr;
    game::PositionLoggerForDemo* recorder = nullptr;
    game::TraveledDistanceTracker* distance = nullptr;
    // Shared ownership keeps the outcome readable after a reload has destroyed the death screen
    // that made it.
    std::shared_ptr<const game::RunOutcome> outcome;
};

} // namespace deathtest
