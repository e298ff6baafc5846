#pragma once
// The ghost recorder on the frog. For now: the switch that turns recording on
// at run start (nothing turns it off again within a scene).

#include "engine/core/Component.hpp"

#include <string>

namespace game {

class PositionLoggerForDemo : public engine::Component {
public:
    /// Recording is on.
    bool isSaving = false;

    std::string TypeName() const override { return "PositionLoggerForDemo"; }
};

} // namespace game
