/*
 * Runs the daily map as one chain from Start: wait for the account manager, wait for sign-in,
 * fetch the server time with retries, then either OnServerTime or the error popup. OnServerTime
 * passes that time on to the level build, the countdown and tomorrow's seed. The stored server
 * time doubles as the "date is known" flag that DailySeed and LoadTomorrowsMap test. A seed
 * override replaces just the level build and its label; the rest of the chain runs as usual.
 */
#include "game/daily/SeedManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/account/AuthenticationManager.hpp"
#include "game/account/Retry.hpp"
#include "game/daily/ServerTimeResult.hpp"
#include "game/level/LevelSpawner.hpp"
#include "game/ui/UIManager.hpp"

#include <fmt/format.h>

#include <exception>

namespace game {

using engine::DateTime;
using engine::Log;

namespace {

// A free function, so the popup's callback can use it without holding on to the component. Does
// nothing when there is no engine instance.
void ReloadScene() {
    if (engine::Engine* e = engine::Engine::TryInstance()) e->ReloadScene();
}

} // namespace

// Works from whole days, so two times on one date give the same seed. One day after 0001-01-01 is
// 864000000000 ticks, 0xC92A69C000: the low half 0x2A69C000 XOR the high half 0xC9 gives
// 0x2A69C0C9, or 711573705. The arithmetic is unsigned so that the shift brings in zeros; the sign
// appears in the last cast alone.
int32_t SeedManager::SeedOf(const DateTime& date) {
    const uint64_t ticks = static_cast<uint64_t>(date.DaysSinceEpoch()) * static_cast<uint64_t>(DateTime::TicksPerDay);
    const uint32_t folded = static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(ticks >> 32);
    return static_cast<int32_t>(folded);
}

int32_t SeedManager::GetTomorrowSeed(const DateTime& serverDate) {
    // Date() drops the time of day before the day is added. If the next day is past what DateTime
    // can hold, the given date's own seed is returned.
    return SeedOf(DateTime::FromTicks(serverDate.Date().Ticks() + DateTime::TicksPerDay).value_or(serverDate));
}

int64_t SeedManager::GetTimeUntilNextMidnight(const DateTime& serverDateTime) {
    // At 23:59:50 this leaves ten seconds' worth of ticks.
    return serverDateTime.Date().Ticks() + DateTime::TicksPerDay - serverDateTime.Ticks();
}

std::string SeedManager::CountdownText(int64_t ticks) {
    // Part seconds are dropped: 3661.9 s reads 01:01:01. Hours wrap at 24, so a span of exactly
    // one day reads 00:00:00.
    const int64_t seconds = ticks / DateTime::TicksPerSecond;
    return fmt::format("{0}{1:02}:{2:02}:{3:02}", CountdownPrefix, seconds / 3600 % 24, seconds / 60 % 60,
                       seconds % 60);
}

std::optional<int32_t> SeedManager::DailySeed() const {
    if (!mapServerTime_) return std::nullopt;
    // Worked out from the server time and not read from the spawner, so it stays the date's seed
    // under an override or on tomorrow's map.
    return SeedOf(*mapServerTime_);
}

void SeedManager::UseSeedOverride(int32_t seed) {
    // Set before the spawner is looked up: OnServerTime then leaves the build alone even if none
    // is found here.
    seedOverride = seed;
    LevelSpawner* spawner = levelSpawner.Get();
    if (!spawner) {
        Log::Error("No level spawner to build the seed override {0}.", seed);
        return;
    }
    Log::Info("Seed override: {0}", seed);
    // The spawner gets its seed and the flag before the routine that builds from them is started.
    spawner->seedIsInitialized = true;
    spawner->seed = seed;
    spawner->StartRoutine(spawner->StartSpawningWithRetriesCoroutine(3, 2.0f));
    if (engine::Text* label = seedDebugUiText.Get()) label->text = "Seed: " + std::to_string(seed);
}

// Start cannot wait, so the chain runs on as a detached task, with the text naming it.
void SeedManager::Start() { engine::FireAndForget(StartUp(), "Fetching the server date for the daily seed"); }

engine::Task<void> SeedManager::StartUp() {
    // The account manager may not exist yet when this component starts, so its instance is awaited
    // before it is used.
    co_await engine::WaitUntil{[] { return AuthenticationManager::Instance() != nullptr; }};
    co_await AuthenticationManager::Instance()->WaitUntilSignedIn();
    co_await FetchServerDateSeed();
}

engine::Task<void> SeedManager::FetchServerDateSeed() {
    // The policy takes its delay in milliseconds: 2 s becomes 2000.
    RetryPolicy retry{MaxAttempts, RetryDelaySeconds * 1000, CountedFailures::Any,
                      {"", "Attempt {0} failed: {1}", "Max retry attempts reached. Unable to fetch server date.",
                       "Retrying in {1} seconds...", "Attempt {0} to fetch server date..."},
                      {}, "the fetch of the server date"};
    retry.forThePlayer = false; // the date is nobody's: a change of player does not stop it
    std::function<engine::Task<DateTime>()> attempt = []() -> engine::Task<DateTime> {
        ServerTimeResult result = co_await ServerTimeResult::Request();
        // ISO 8601 only: a regional reading could give two devices two days.
        std::optional<DateTime> serverTime = DateTime::ParseIso8601(result.serverDateTime);
        // An unreadable time is raised as a failure, so it goes through the same retry loop as a
        // failed call.
        if (!serverTime) throw RetryNow("Error parsing the server date.");
        co_return *serverTime;
    };
    engine::Task<RetryResult<DateTime>> fetching = RunWithRetry<DateTime>(std::move(retry), std::move(attempt));
    RetryResult<DateTime> result = co_await fetching;
    // No value means the retries ended without a server time; mapServerTime_ then stays empty and
    // no countdown starts.
    if (result.value) {
        OnServerTime(*result.value);
        co_return;
    }
    ShowFetchFailure();
}

void SeedManager::OnServerTime(const DateTime& serverTime) {
    Log::Info("Server time: " + serverTime.ToUniversalSortable());
    const DateTime date = serverTime.Date();
    Log::Info("Server date (used for seed): {0}", date.ToInvariantDate());
    const int32_t seed = SeedOf(date);
    Log::Info("Generated daily seed: {0}", seed);
    mapServerTime_ = serverTime;
    // With an override the level has already been handed its seed; a second build from the date
    // would replace it.
    if (!seedOverride) {
        if (LevelSpawner* spawner = levelSpawner.Get()) {
            spawner->seedIsInitialized = true;
            spawner->seed = seed;
            StartRoutine(spawner->StartSpawningWithRetriesCoroutine(3, 2.0f));
        } else {
            Log::Error("No level spawner to build the daily seed.");
        }
        if (engine::Text* label = seedDebugUiText.Get()) label->text = "Seed: " + std::to_string(seed);
    }
    // Set before the routine starts, since its loop tests this value first and would end at once
    // on 0.
    timeUntilMidnight_ = GetTimeUntilNextMidnight(serverTime);
    StartRoutine(CountDownToMidnight());
    TomorrowsSeed = GetTomorrowSeed(date);
    Log::Info("Tomorrow's seed: {0}", TomorrowsSeed);
}

void SeedManager::ShowFetchFailure() {
    // Captures nothing, so it does not depend on this component still being there when the popup
    // is closed.
    auto onClose = [] {
        Log::Info("Error popup closed.");
        ReloadScene();
    };
    if (UIManager* ui = UIManager::Instance()) {
        ui->ShowError(FetchFailedMessage, onClose);
    } else {
        Log::Error("No UIManager in the scene to show the server date error.");
    }
}

engine::Routine SeedManager::CountDownToMidnight() {
    // Counts its one-second waits, not the clock: the reload comes at or after
    // the server's midnight, never before.
    while (timeUntilMidnight_ > 0) {
        if (engine::Text* label = timeUntilMidnightText.Get()) label->text = CountdownText(timeUntilMidnight_);
        co_await engine::WaitSeconds{1.0f};
        timeUntilMidnight_ -= DateTime::TicksPerSecond;
    }
    // The run is looked at once, when the count ends. If one is under way the routine is over, and
    // nothing in this class reloads for that midnight later.
    RunUnderWay* run = sessionHandler.Get();
    if (run && run->IsRunUnderWay()) co_return; // the death screen catches the day change
    Log::Info("Date has changed! Reload scene.");
    ReloadScene();
}

bool SeedManager::LoadTomorrowsMap() {
    if (!IsTomorrowsSeedKnown()) {
        Log::Warning("Tomorrow's map cannot be built before the server date is known.");
        return false;
    }
    LevelSpawner* spawner = levelSpawner.Get();
    if (!spawner) {
        Log::Error("No level spawner to build tomorrow's map.");
        return false;
    }
    // Just the level changes: mapServerTime_ stays, so the countdown goes on and DailySeed still
    // gives today's seed.
    spawner->RegenerateLevel(TomorrowsSeed);
    return true;
}

} // namespace game

// The references the scene binds. The seeds are left out because they are set while the scene
// runs.
DAYLILY_COMPONENT(game::SeedManager) {
    d.Field("timeUntilMidnightText", &game::SeedManager::timeUntilMidnightText);
    d.Field("levelSpawner", &game::SeedManager::levelSpawner);
    d.Field("seedDebugUiText", &game::SeedManager::seedDebugUiText);
    d.Field("sessionHandler", &game::SeedManager::sessionHandler);
}
