#pragma once
// On a segment template: when `collection` is not empty, the segment placed
// after this one is drawn from it instead of from the spawner's list, so a
// piece can force its own continuation (a two-part jump, a trap and its exit).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/Template.hpp"

#include <string>
#include <vector>

namespace game {

class SegmentData : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    std::vector<engine::TemplateRef> collection;

};

} // namespace game
