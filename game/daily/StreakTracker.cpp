/*
 * Compares today's local date with the stored day of the last open and then extends, restarts or
 * leaves the streak. Awake supplies the date, CheckStreak does the comparing and storing, and
 * ParseDate and FormatDate are the two directions of the stored text, so a change to one needs the
 * same change in the other.
 */
#include "game/daily/StreakTracker.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/DeviceClock.hpp"
#include "engine/util/PlayerPrefs.hpp"

#include <fmt/format.h>

#include <cctype>

namespace game {

using engine::PlayerPrefs;
using namespace std::chrono;

void StreakTracker::Awake() {
    CheckStreak(engine::DeviceClock::LocalDate());
}

void StreakTracker::CheckStreak(Date today) {
    // Dates become day counts, so adding a day carries over month and year ends.
    const sys_days day{today};
    const std::string stored = PlayerPrefs::GetString(kLastOpenDateKey, "");
    // An absent date is treated as yesterday, which leads to the "next day" branch: in an empty
    // store the streak goes from 0 to 1.
    sys_days last = day - days{1};
    if (!stored.empty()) {
        if (auto parsed = ParseDate(stored)) {
            last = sys_days{*parsed};
        } else {
            engine::Log::Warning("Stored last open date \"{0}\" is not a yyyy-MM-dd date; counting it as absent.",
                                 stored);
        }
    }

    int current = PlayerPrefs::GetInt(kCurrentStreakKey, 0);
    int longest = PlayerPrefs::GetInt(kLongestStreakKey, 0);
    // Last open 2024-02-28: today 2024-02-29 adds one, while 2024-03-02 starts again at 1.
    if (day == last + days{1}) {
        current += 1;
    } else if (day > last + days{1}) {
        current = 1;
    } else {
        // The same day, or the clock went back: nothing to count.
        LongestStreak = longest;
        return;
    }

    if (current > longest) {
        longest = current;
        PlayerPrefs::SetInt(kLongestStreakKey, current);
    }
    // Not saved here: the values reach the file with the store's next save.
    PlayerPrefs::SetInt(kCurrentStreakKey, current);
    // This date sends a second check on the same day, such as after a reload, to the early return
    // above.
    PlayerPrefs::SetString(kLastOpenDateKey, FormatDate(today));
    engine::Log::Info("Current Streak: {0}", current);
    engine::Log::Info("Longest Streak: {0}", longest);
    LongestStreak = longest;
}

std::optional<StreakTracker::Date> StreakTracker::ParseDate(std::string_view text) {
    // The length is checked first, so the fixed positions read below all exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t count) -> std::optional<int> {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            // Digits alone are accepted, so signs and spaces fail.
            if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    auto y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (!y || !m || !d) return std::nullopt;
    Date date{year{*y}, month{static_cast<unsigned>(*m)}, day{static_cast<unsigned>(*d)}};
    // Turns down well-formed dates that do not exist, such as 2023-02-29.
    if (!date.ok()) return std::nullopt;
    return date;
}

std::string StreakTracker::FormatDate(Date date) {
    // Zero padding gives the ten characters ParseDate insists on for years 0 to 9999: March 9
    // becomes 03-09.
    return fmt::format("{0:04}-{1:02}-{2:02}", static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                       static_cast<unsigned>(date.day()));
}

} // namespace game

// No fields: the scene has nothing to set here.
DAYLILY_COMPONENT(game::StreakTracker) {}
