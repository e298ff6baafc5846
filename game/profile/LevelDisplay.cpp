/*
 * Puts level and experience on the labels and sliders of two screens. The menu's are set at once
 * by ShowLevel and ShowProgress. The death screen's are driven by a routine that moves the run's
 * points over one by one, looking up the thresholds in PlayerLevelTable and reporting each level
 * gained through a callback. countingUp_ keeps a second count from starting, and shownLevel_
 * carries the rank through the routine.
 */
#include "game/profile/LevelDisplay.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Waits.hpp"
#include "game/profile/PlayerLevelTable.hpp"

#include <algorithm>
#include <utility>

namespace game {

namespace {

void Show(const engine::Ref<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

std::string RankText(int level) { return "Rank: " + std::to_string(level); }

// Share of the level that is done, from 0 to 1: 150 between 100 and 300 gives 0.25. Equal
// thresholds count as full, which also avoids dividing by zero.
float Fraction(int current, int previous, int next) {
    if (next == previous) return 1.0f;
    return std::clamp(static_cast<float>(current - previous) / static_cast<float>(next - previous), 0.0f, 1.0f);
}

void SetBar(const engine::Ref<engine::Slider>& bar, float value) {
    if (engine::Slider* slider = bar.Get()) slider->SetValue(value);
}

} // namespace

void LevelDisplay::ShowLevel(int level) { Show(PlayerLevelUIText, RankText(level)); }

void LevelDisplay::ShowProgress(int experience, int previousThreshold, int nextThreshold) {
    engine::Slider* bar = LevelProgressBar.Get();
    if (!bar) return;
    if (nextThreshold == previousThreshold) {
        bar->SetValue(bar->maxValue);
        return;
    }
    double t = double(experience - previousThreshold) / double(nextThreshold - previousThreshold);
    t = std::clamp(t, 0.0, 1.0);
    // Scales the share to the slider's own range: a quarter of the level on a slider from 0 to 10
    // sets 2.5.
    bar->SetValue(static_cast<float>(bar->minValue + t * (bar->maxValue - bar->minValue)));
}

std::optional<std::string> LevelDisplay::LevelText() const {
    if (const engine::Text* label = PlayerLevelUIText.Get()) return label->text;
    return std::nullopt;
}

void LevelDisplay::CountUpDeathScreen(int level, int totalScore, int sessionScore, std::function<void()> levelUp) {
    if (countingUp_) return;
    // Set only after the guard, since a running count is still using shownLevel_.
    shownLevel_ = level;
    StartRoutine(DeathScreenCountUp(totalScore, sessionScore, std::move(levelUp)));
}

engine::Routine LevelDisplay::DeathScreenCountUp(int totalScore, int sessionScore, std::function<void()> levelUp) {
    Show(PlayerLevelUIDeathScreenText, RankText(shownLevel_));
    countingUp_ = true;
    int current = totalScore;
    int remaining = sessionScore;
    // Looked up before the loop too, so that a run with no points still has thresholds for the
    // final drawing.
    LevelThresholds range = PlayerLevelTable::ThresholdsForLevel(PlayerLevelTable::LevelForExperience(current));
    while (remaining > 0) {
        range = PlayerLevelTable::ThresholdsForLevel(PlayerLevelTable::LevelForExperience(current));
        // Equal thresholds mean there is no further level to fill: the bar goes full and the
        // remaining points are not counted out.
        if (range.previous == range.next) {
            if (engine::Slider* slider = LevelProgressBarDeathScreen.Get()) slider->SetValue(slider->maxValue);
            ShowDeathScreenExperience(current, range.previous, range.next);
            break;
        }
        // Stops at the threshold or when the points run out. From 299 with 3 points left and a
        // threshold of 300, one point is spent here, the rank rises, and the outer loop counts the
        // other 2 in the next level's range.
        while (current < range.next && remaining > 0) {
            ++current;
            --remaining;
            SetBar(LevelProgressBarDeathScreen, Fraction(current, range.previous, range.next));
            ShowDeathScreenExperience(current, range.previous, range.next);
            co_await engine::WaitSeconds(0.01f);
        }
        if (current >= range.next) {
            ++shownLevel_;
            if (levelUp) levelUp();
            current = range.next;
            Show(PlayerLevelUIDeathScreenText, RankText(shownLevel_));
        }
    }
    countingUp_ = false;
    // Draws the end state with the last range used, so a count ending exactly on a threshold
    // leaves the bar full.
    SetBar(LevelProgressBarDeathScreen, Fraction(current, range.previous, range.next));
    ShowDeathScreenExperience(current, range.previous, range.next);
}

void LevelDisplay::ShowDeathScreenExperience(int current, int previous, int next) {
    if (shownLevel_ >= PlayerLevelTable::MaxLevel) {
        Show(XPTextDeathScreen, "Max Level!");
    } else {
        // Both numbers are relative to the level's start: 150 between 100 and 300 reads "50 / 200
        // XP".
        Show(XPTextDeathScreen, fmt::format("{0} / {1} XP", current - previous, next - previous));
    }
}

} // namespace game

DAYLILY_COMPONENT(game::LevelDisplay) {
    using L = game::LevelDisplay;
    d.Field("LevelProgressBar", &L::LevelProgressBar);
    d.Field("LevelProgressBarDeathScreen", &L::LevelProgressBarDeathScreen);
    d.Field("PlayerLevelUIText", &L::PlayerLevelUIText);
    d.Field("PlayerLevelUIDeathScreenText", &L::PlayerLevelUIDeathScreenText);
    d.Field("XPTextDeathScreen", &L::XPTextDeathScreen);
}
