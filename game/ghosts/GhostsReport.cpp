/*
 * Adds a snapshot of the ghost recorder, the last upload and the racing ghosts to a report. It
 * reads live objects without changing them, and the three keys are written whatever is present.
 */
#include "game/ghosts/GhostsReport.hpp"

#include "engine/core/Find.hpp"
#include "game/ghosts/PositionLoggerForDemo.hpp"
#include "game/ghosts/PositionReplayerForDemo.hpp"
#include "game/ghosts/ReplayManagerCloud.hpp"

namespace game {

void WriteGhostsReport(engine::JsonValue& j) {
    const auto* recorder = engine::FindObjectOfType<PositionLoggerForDemo>();
    // A scene without a recorder gives null, which a reader can tell from a recorder holding 0
    // samples.
    j["recorder"] = recorder ? engine::JsonValue{{"samples", recorder->replayData().Count()}} : engine::JsonValue(nullptr);
    const ReplayManagerCloud* replays = ReplayManagerCloud::Instance();
    // Null both when there is no manager and when it has no upload to show.
    const auto* upload = replays && replays->lastUpload() ? &*replays->lastUpload() : nullptr;
    j["ghostUpload"] = upload ? engine::JsonValue{{"key", upload->key},
                                                  {"samples", upload->samples},
                                                  {"ok", engine::JsonOrNull(upload->ok)}}
                              : engine::JsonValue(nullptr);
    // Built as an array up front, so without a manager or ghosts the report holds an empty list,
    // not null.
    engine::JsonValue ghosts = engine::JsonValue::array();
    if (replays)
        for (const PositionReplayerForDemo* ghost : replays->Replayers())
            ghosts.push_back({{"name", ghost->playerName},
                              {"samples", ghost->sampleCount()},
                              {"started", ghost->started()},
                              {"x", engine::ShortestFloatAsDouble(ghost->transform().position().x)}});
    j["ghosts"] = std::move(ghosts);
}

} // namespace game
