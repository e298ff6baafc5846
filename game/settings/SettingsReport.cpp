/*
 * Adds the consent and review states to the run report, each read through a static method of its
 * manager.
 */
#include "game/settings/SettingsReport.hpp"

#include "game/settings/AnalyticsManager.hpp"
#include "game/settings/ReviewManagerCrossPlatform.hpp"

namespace game {

void WriteSettingsReport(engine::JsonValue& j) {
    std::optional<ConsentReportValues> consent = AnalyticsManager::ReadReportValues();
    // Null means that there was nothing to read, which differs from an object whose values are
    // false; the key is written either way.
    j["consent"] = consent ? engine::JsonValue{{"screen", consent->screen}, {"collecting", consent->collecting}}
                           : engine::JsonValue(nullptr);
    std::optional<ReviewReportValues> review = ReviewManagerCrossPlatform::ReadReportValues();
    j["review"] = review ? engine::JsonValue{{"requested", review->requested}} : engine::JsonValue(nullptr);
}

} // namespace game
