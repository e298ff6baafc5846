#pragma once
// The daily map: asks the server for its time once per scene load, turns the
// date into the day's seed, hands it to the level spawner and starts the
// build, works out tomorrow's seed for the warp ticket, and counts down to
// the server's next midnight, reloading the scene then unless a run is under
// way. The device clock is never used for the seed.
//
// The seed of a date D: ticks = 100 ns intervals from 0001-01-01 to D at
// 00:00:00; seed = (ticks mod 2^32) XOR (ticks >> 32), read as a signed 32-bit
// integer. Every device derives the same seed from the same date.
//
// One per scene; nothing of it survives a reload, which is how the day's map
// is renewed.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Task.hpp"
#include "engine/ui/Text.hpp"
#include "engine/util/DateTime.hpp"
#include "game/daily/RunUnderWay.hpp"

#include <cstdint>
#include <optional>
#include <string>

namespace game {

class LevelSpawner;

class SeedManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    static constexpr int MaxAttempts = 3;
    static constexpr int RetryDelaySeconds = 2;
    static constexpr const char* CountdownPrefix = "NEXT MAP IN \n";
    static constexpr const char* FetchFailedMessage = "Internet connection error. Please restart the game.";

    /// Shows the countdown to the next map.
    engine::Ref<engine::Text> timeUntilMidnightText;
    engine::Ref<LevelSpawner> levelSpawner;
    /// Shows "Seed: " and the seed.
    engine::Ref<engine::Text> seedDebugUiText;
    /// The seed of the next server day; 0 until the first successful fetch.
    int32_t TomorrowsSeed = 0;
    /// Read for whether a run is under way (the run's session).
    engine::Ref<RunUnderWay> sessionHandler;

    /// The app's `--seed`, set through UseSeedOverride: the level's seed
    /// instead of the server date's. The date is still fetched for the
    /// countdown, tomorrow's seed and the day tracker.
    std::optional<int32_t> seedOverride;
    /// Builds the level from `seed` now, and not from the server date later:
    /// one build per scene load. Call it once the scene is built, before its
    /// first frame.
    void UseSeedOverride(int32_t seed);

    /// The seed of the day of `date` (its time of day plays no part).
    static int32_t SeedOf(const engine::DateTime& date);
    /// The seed of the day after `serverDate`.
    static int32_t GetTomorrowSeed(const engine::DateTime& serverDate);
    /// Ticks from `serverDateTime` to the next midnight: a full day at midnight itself.
    static int64_t GetTimeUntilNextMidnight(const engine::DateTime& serverDateTime);
    /// The countdown label's text for a span of ticks: hours 00 to 23, whole seconds.
    static std::string CountdownText(int64_t ticks);

    /// Up to 3 attempts of "ReturnServerTime", 2 s apart (an unreadable
    /// answer is tried again at once); then the error popup whose closing
    /// reloads the scene. Called by Start.
    engine::Task<void> FetchServerDateSeed();
    /// Rebuilds the level from tomorrow's seed. Refused (false, nothing built)
    /// before tomorrow's seed is known.
    bool LoadTomorrowsMap();
    bool IsTomorrowsSeedKnown() const { return mapServerTime_.has_value(); }

    /// The server time the scene's map was made from; nothing until the fetch succeeds.
    const std::optional<engine::DateTime>& MapServerTime() const { return mapServerTime_; }
    /// The daily seed of the map's date; nothing until the fetch succeeds.
    std::optional<int32_t> DailySeed() const;

    void Start() override;

private:
    engine::Task<void> StartUp();
    void OnServerTime(const engine::DateTime& serverTime);
    void ShowFetchFailure();
    engine::Routine CountDownToMidnight();

    std::optional<engine::DateTime> mapServerTime_;
    int64_t timeUntilMidnight_ = 0;
};

} // namespace game
