#pragma once
// Frame pacing: the game runs at 60 frames per second with vertical sync off;
// frame-counted timers throughout the game assume that rate.

#include "engine/core/Component.hpp"

namespace game {

class GameSettingsHandler : public engine::Component {
public:
    static constexpr int kTargetFrameRate = 60;
    void Awake() override;
};

} // namespace game
