/*
 * Writes the run's three values into the report, as zeros and false when no session exists.
 */
#include "game/run/RunScoreReport.hpp"

#include "game/run/SessionHandler.hpp"

namespace game {

void WriteRunScoreReport(engine::JsonValue& j) {
    RunReportValues run = SessionHandler::ReadReportValues();
    j["score"] = run.score;
    j["coins"] = run.coins;
    j["runStarted"] = run.runStarted;
}

} // namespace game
