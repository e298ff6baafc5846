/*
 * Copies a snapshot of the reward claims into the report's `rewards` entry, writing null when no
 * snapshot can be read.
 */
#include "game/boards/RankRewardsReport.hpp"

#include "game/boards/RankRewards.hpp"

namespace game {

void WriteRankRewardsReport(engine::JsonValue& j) {
    std::optional<RewardsReportValues> rewards = RankRewards::ReadReportValues();
    if (!rewards) {
        j["rewards"] = nullptr;
        return;
    }
    // Starts as an explicit array, so a snapshot without claims is written as an empty list and
    // stays distinct from the null above.
    engine::JsonValue claimed = engine::JsonValue::array();
    for (const RewardClaimReportValues& c : rewards->claimed) {
        claimed.push_back({{"key", c.key},
                           {"date", c.date},
                           {"board", c.board},
                           {"rank", engine::JsonOrNull(c.rank)},
                           {"currency", engine::JsonOrNull(c.currency)},
                           {"amount", c.amount}});
    }
    j["rewards"] = {{"notice", engine::JsonOrNull(rewards->notice)}, {"claimed", std::move(claimed)}};
}

} // namespace game
