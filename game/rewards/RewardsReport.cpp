/*
 * Fills the two reward entries of the run report from the components' own report values. When a
 * component is not found, its key is written as null, which keeps that case apart from an empty
 * list or a zero count.
 */
#include "game/rewards/RewardsReport.hpp"

#include "game/rewards/DailyLoginSystem.hpp"
#include "game/rewards/LevelRewardsManager.hpp"

namespace game {

void WriteRewardsReport(engine::JsonValue& j) {
    std::optional<LevelRewardsReportValues> rewards = LevelRewardsManager::ReadReportValues();
    j["levelRewards"] = rewards ? engine::JsonValue{{"open", rewards->open}, {"collected", rewards->collected}}
                                : engine::JsonValue(nullptr);
    std::optional<LoginReportValues> login = DailyLoginSystem::ReadReportValues();
    j["login"] = login ? engine::JsonValue{{"popup", login->popup}, {"count", login->count}} : engine::JsonValue(nullptr);
}

} // namespace game
