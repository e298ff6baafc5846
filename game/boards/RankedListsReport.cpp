/*
 * Writes the ranked lists, the rank panels and the menu's scroll position into the report from one
 * snapshot. Both top-level keys are set whether or not the lists exist, so a reader finds null
 * instead of a missing key.
 */
#include "game/boards/RankedListsReport.hpp"

#include "game/boards/RankedLists.hpp"
#include "game/boards/ReportedScore.hpp"

namespace game {

void WriteRankedListsReport(engine::JsonValue& j) {
    std::optional<ListsReportValues> lists = RankedLists::ReadReportValues();
    if (!lists) {
        j["lists"] = nullptr;
        j["menuScroll"] = nullptr;
        return;
    }
    auto rows = [](const std::vector<ListRowReportValues>& shown) {
        engine::JsonValue out = engine::JsonValue::array();
        for (const ListRowReportValues& row : shown) {
            // Stays null for a row without a badge, so the `badge` key is present in each row.
            engine::JsonValue badge = nullptr;
            if (row.badge) {
                badge = {{"icon", row.badge->icon == LeaderboardRows::Icon::Ruby ? "ruby" : "coin"},
                         {"amount", row.badge->amount}};
            }
            out.push_back({{"place", row.place},
                           {"name", row.name},
                           {"score", ReportedScore(row.score)},
                           {"own", row.own},
                           {"badge", badge}});
        }
        return out;
    };
    auto panel = [](const std::optional<RankPanelReportValues>& p) {
        return p ? engine::JsonValue{{"name", p->name}, {"position", p->position}} : engine::JsonValue(nullptr);
    };
    j["lists"] = {{"menu", rows(lists->menu)},
                  {"death", rows(lists->death)},
                  {"rankPanel", {{"menu", panel(lists->menuRankPanel)}, {"death", panel(lists->deathRankPanel)}}}};
    // Plainly widening the float 0.1 to a double would give 0.10000000149011612, so the value goes
    // through the helper first. Without a scroll view the key is null.
    j["menuScroll"] = lists->menuScroll ? engine::JsonValue(engine::ShortestFloatAsDouble(*lists->menuScroll))
                                        : engine::JsonValue(nullptr);
}

} // namespace game
