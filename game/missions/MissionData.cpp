/*
 * Registers the mission record and the library record, each field under its own name, so that both
 * can be loaded as assets.
 */
#include "game/missions/MissionData.hpp"

#include "engine/content/Assets.hpp"

DAYLILY_ASSET_RECORD(game::MissionData) {
    d.Field("missionName", &game::MissionData::missionName);
    d.Field("description", &game::MissionData::description);
    d.Field("targetValue", &game::MissionData::targetValue);
    d.Field("reward", &game::MissionData::reward);
}

DAYLILY_ASSET_RECORD(game::MissionLibrary) { d.Field("missions", &game::MissionLibrary::missions); }
