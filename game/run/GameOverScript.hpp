#pragma once
// The death screen's run-end sequence. OpenDeathScreen is where the frog's
// death hands over; the results, revives and restart are built on it.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

#include <string>

namespace game {

class GameOverScript : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Starts the run-end sequence; returns at its first wait.
    virtual void OpenDeathScreen() {}

};

} // namespace game
