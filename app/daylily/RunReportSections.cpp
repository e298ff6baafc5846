/*
 * Registers the report's sections in one fixed sequence. Each Add appends a function without
 * calling it; RunReport::Build later calls them in the same sequence on one shared JSON object, so
 * a section can build on what an earlier one wrote but not on fields of a later one. FramesReport
 * and SceneLoadsReport hold a reference to the engine, which must therefore live until the report
 * is built.
 */
#include "RunReportSections.hpp"

#include "BackendReport.hpp"
#include "ControlsReport.hpp"
#include "ProgramReport.hpp"

#include "game/ads/AdsReport.hpp"
#include "game/boards/BoardsReport.hpp"
#include "game/boards/DisplayNameReport.hpp"
#include "game/boards/RankRewardsReport.hpp"
#include "game/boards/RankedListsReport.hpp"
#include "game/consumables/ConsumablesReport.hpp"
#include "game/daily/DayReport.hpp"
#include "game/ghosts/GhostsReport.hpp"
#include "game/home/HomeReport.hpp"
#include "game/level/LevelReport.hpp"
#include "game/missions/MissionsReport.hpp"
#include "game/player/PlayerReport.hpp"
#include "game/profile/BookingQueueReport.hpp"
#include "game/profile/DeathCounterReport.hpp"
#include "game/profile/LabelsReport.hpp"
#include "game/profile/ProfileReport.hpp"
#include "game/rewards/RewardsReport.hpp"
#include "game/run/DeathScreenReport.hpp"
#include "game/run/RunScoreReport.hpp"
#include "game/settings/SettingsReport.hpp"
#include "game/store/IAPReport.hpp"
#include "game/store/ScreensReport.hpp"
#include "game/store/StoreReport.hpp"
#include "game/ui/PopupReport.hpp"
#include "services/inprocess/InProcessServiceSuite.hpp"

namespace daylily {

void AddRunReportSections(RunReport& report, const engine::Engine& engine, services::ServiceSuite& services) {
    // The order is the report's: outside checks and the recorded report read it so.
    report.Add(FramesReport(engine));
    report.Add(game::WriteLevelReport);
    report.Add(game::WritePlayerReport);
    report.Add(game::WriteRunScoreReport);
    report.Add(game::WriteDeathCounterReport);
    // A section of its own, as sceneLoads comes after the player, score and death counter sections
    // and not beside frames.
    report.Add(SceneLoadsReport(engine));
    report.Add(game::WriteDayReport);
    report.Add(game::WriteBoardsReport); // after the day, whose board it fills in
    report.Add(game::WriteRankedListsReport);
    report.Add(game::WritePopupReport);
    report.Add(game::WriteProfileReport);
    report.Add(game::WriteHomeReport);
    report.Add(game::WriteScreensReport);
    report.Add(game::WriteMissionsReport);
    report.Add(game::WriteRewardsReport);
    report.Add(game::WriteRankRewardsReport);
    report.Add(game::WriteSettingsReport);
    report.Add(game::WriteDeathScreenReport);
    report.Add(game::WriteDisplayNameReport);
    report.Add(game::WriteStoreReport);
    report.Add(game::WriteConsumablesReport);
    report.Add(game::WriteIAPReport);
    report.Add(game::WriteAdsReport);
    // ControlsReport returns a value instead of writing into the report, so the lambda stores it
    // under its key; the scene is searched when the report is built.
    report.Add([](engine::JsonValue& j) { j["controls"] = ControlsReport(); });
    report.Add(game::WriteLabelsReport);
    // What the embedded backend itself holds, next to what the game shows.
    auto* backend = dynamic_cast<services::InProcessServiceSuite*>(&services);
    // backend is null when services is another kind of suite, so this section and
    // ServerBalancesReport must accept a null pointer.
    report.Add(SavedDataReport(backend));
    report.Add(game::WriteBookingQueueReport);
    report.Add(ServerBalancesReport(backend));
    report.Add(game::WriteGhostsReport);
}

} // namespace daylily
