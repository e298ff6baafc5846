#pragma once
// Counts on how many days in a row the game was opened, in the device
// preference store ("CurrentStreak", "LongestStreak", and the day of the last
// open in "LastOpenDate"). The check runs once per scene start, so after every
// reload too; opening again on the same day changes nothing. Today is the local
// date of the device clock.
//
// "LastOpenDate" is stored as "yyyy-MM-dd", whatever the device's region, so a
// change of region cannot make it unreadable. A stored value that is not such a
// date (an older format, a damaged store) counts as absent and is rewritten.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class StreakTracker : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    using Date = std::chrono::year_month_day;

    static constexpr const char* kLastOpenDateKey = "LastOpenDate";
    static constexpr const char* kCurrentStreakKey = "CurrentStreak";
    static constexpr const char* kLongestStreakKey = "LongestStreak";

    /// The stored longest streak once the check has run.
    int LongestStreak = 0;

    /// Runs the check for the device clock's local date.
    void Awake() override;

    /// "2024-03-09"; nothing for any other text or a date that does not exist.
    static std::optional<Date> ParseDate(std::string_view text);
    static std::string FormatDate(Date date);

private:
    void CheckStreak(Date today);
};

} // namespace game
