#pragma once
// The ghost recorder on the frog. For now: the switch that turns recording on
// at run start (nothing turns it off again within a scene).

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class PositionLoggerForDemo : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Recording is on.
    bool isSaving = false;

};

} // namespace game
