#include "game/level/SegmentList.hpp"

#include "engine/content/Assets.hpp"

// content/lists/<name>.asset.json: {"type": "SegmentList", "segments": ["templates/segments/...", ...]}
DAYLILY_ASSET_RECORD(game::SegmentList) { d.Field("segments", &game::SegmentList::segments); }
