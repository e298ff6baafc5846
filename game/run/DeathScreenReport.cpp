/*
 * Copies the death screen's values into one report entry, passing the score text and the branch
 * through JsonOrNull.
 */
#include "game/run/DeathScreenReport.hpp"

#include "game/run/GameOverScript.hpp"

namespace game {

void WriteDeathScreenReport(engine::JsonValue& j) {
    DeathScreenReportValues death = GameOverScript::ReadReportValues();
    j["deathScreen"] = {{"opened", death.opened},
                        {"scoreText", engine::JsonOrNull(death.scoreText)},
                        {"branch", engine::JsonOrNull(death.branch)}};
}

} // namespace game
