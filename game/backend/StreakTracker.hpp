#pragma once
// Counts on how many days in a row the game was opened, in the device
// preference store ("CurrentStreak", "LongestStreak", and the day of the last
// open in "LastOpenDate"). The check runs once per scene start, so after every
// reload too; opening again on the same day changes nothing.
//
// "LastOpenDate" is stored as "yyyy-MM-dd", whatever the device's region, so a
// change of region cannot make it unreadable. A stored value that is not such a
// date (an older format, a damaged store) counts as absent and is rewritten.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class StreakTracker : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    using Date = std::chrono::year_month_day;
    using DateSource = std::function<Date()>;

    static constexpr const char* kLastOpenDateKey = "LastOpenDate";
    static constexpr const char* kCurrentStreakKey = "CurrentStreak";
    static constexpr const char* kLongestStreakKey = "LongestStreak";

    /// The stored longest streak once the check has run.
    int LongestStreak = 0;

    /// Today's date on the device's local clock. Tests set their own before the
    /// component wakes (inside a ConstructionScope).
    DateSource localDate = &DeviceLocalDate;

    /// Runs the check for localDate().
    void Awake() override;

    /// The device's local calendar date now.
    static Date DeviceLocalDate();
    /// "2024-03-09"; nothing for any other text or a date that does not exist.
    static std::optional<Date> ParseDate(std::string_view text);
    static std::string FormatDate(Date date);

private:
    void CheckStreak(Date today);
};

} // namespace game
