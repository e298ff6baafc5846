/*
 * Looks up the two day components at call time and copies what they hold into one JSON object.
 * Each value is guarded by its own component, so a scene with just one of them still gets all the
 * keys, with null for what the other would have told.
 */
#include "game/daily/DayReport.hpp"

#include "engine/core/Find.hpp"
#include "game/daily/DayManager.hpp"
#include "game/daily/SeedManager.hpp"

namespace game {

void WriteDayReport(engine::JsonValue& j) {
    auto* days = engine::FindObjectOfType<DayManager>(true);
    auto* seeds = engine::FindObjectOfType<SeedManager>(true);
    if (!days && !seeds) {
        j["day"] = nullptr;
        return;
    }
    engine::JsonValue day;
    day["serverDate"] = days ? engine::JsonValue(days->dateWhenGameOpened) : engine::JsonValue(nullptr);
    day["tomorrowsDate"] = days ? engine::JsonValue(days->tomorrowsDateWhenGameOpened) : engine::JsonValue(nullptr);
    day["weekDay"] = days ? engine::JsonValue(days->WeekDay) : engine::JsonValue(nullptr);
    day["leaderboardId"] = nullptr; // the boards'
    // Still null while the seed manager exists but has no server time yet.
    std::optional<int32_t> seed = seeds ? seeds->DailySeed() : std::nullopt;
    day["seed"] = engine::JsonOrNull(seed);
    // TomorrowsSeed is 0 before the fetch succeeds, so the check keeps that 0 from being reported
    // as a seed.
    day["tomorrowsSeed"] =
        seeds && seeds->IsTomorrowsSeedKnown() ? engine::JsonValue(seeds->TomorrowsSeed) : engine::JsonValue(nullptr);
    engine::Text* countdown = seeds ? seeds->timeUntilMidnightText.Get() : nullptr;
    day["countdown"] = countdown ? engine::JsonValue(countdown->text) : engine::JsonValue(nullptr);
    day["tomorrowsMap"] = nullptr; // the boards'
    j["day"] = std::move(day);
}

} // namespace game
