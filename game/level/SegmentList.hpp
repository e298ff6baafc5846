#pragma once
// A list of segment templates that the level spawner draws from: the start
// pieces, the early pieces or the later pieces of a level. An asset record, so
// a designer adds a segment to a list without touching code.

#include "engine/core/Template.hpp"

#include <vector>

namespace game {

struct SegmentList {
    std::vector<engine::TemplateRef> segments;
};

} // namespace game
