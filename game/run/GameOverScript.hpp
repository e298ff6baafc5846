#pragma once
// The death screen's run-end sequence. OpenDeathScreen is where the frog's
// death hands over; the results, revives and restart are built on it.

#include "engine/core/Component.hpp"

#include <string>

namespace game {

class GameOverScript : public engine::Component {
public:
    /// Starts the run-end sequence; returns at its first wait.
    virtual void OpenDeathScreen() {}

    std::string TypeName() const override { return "GameOverScript"; }
};

} // namespace game
