#include "game/boards/BoardsReport.hpp"

#include "game/boards/LeaderboardManager.hpp"
#include "game/boards/ReportedScore.hpp"

namespace game {

namespace {

// The day's board and whether tomorrow's map is under way, in their places in
// the day the day's section wrote.
void FillDay(engine::JsonValue& j) {
    auto day = j.find("day");
    if (day == j.end() || !day->is_object()) return;
    LeaderboardManager* boards = LeaderboardManager::Instance();
    (*day)["leaderboardId"] = boards ? engine::JsonValue(boards->LeaderboardId()) : engine::JsonValue(nullptr);
    (*day)["tomorrowsMap"] = boards ? engine::JsonValue(boards->IsTomorrowsMapInProgress()) : engine::JsonValue(nullptr);
}

void WriteBoard(engine::JsonValue& j) {
    std::optional<BoardReportValues> board = LeaderboardManager::ReadReportValues();
    if (!board) {
        j["board"] = nullptr;
        return;
    }
    engine::JsonValue entry = nullptr;
    if (board->entry) {
        entry = {{"rank", board->entry->rank}, {"score", ReportedScore(board->entry->score)}};
    }
    j["board"] = {{"id", board->id}, {"entry", entry}};
}

} // namespace

void WriteBoardsReport(engine::JsonValue& j) {
    FillDay(j);
    WriteBoard(j);
}

} // namespace game
