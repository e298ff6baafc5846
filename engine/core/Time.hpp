#pragma once
// Read-only view of the running engine's clock. Inside FixedUpdate and the
// physics callbacks, deltaTime is the physics step's length.

#include "engine/core/Engine.hpp"

namespace engine {

struct Time {
    static float deltaTime() {
        const TimeState& t = Engine::Instance().time();
        return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
    }
    static float unscaledDeltaTime() { return Engine::Instance().time().unscaledDeltaTime; }
    static float fixedDeltaTime() { return Engine::Instance().time().fixedDeltaTime; }
    static float time() {
        const TimeState& t = Engine::Instance().time();
        return static_cast<float>(t.inFixedStep ? t.fixedTime : t.time);
    }
    static double timeAsDouble() { return Engine::Instance().time().time; }
    static float unscaledTime() { return static_cast<float>(Engine::Instance().time().unscaledTime); }
    static int frameCount() { return static_cast<int>(Engine::Instance().time().frameCount); }
    static float timeScale() { return Engine::Instance().time().timeScale; }
    static void SetTimeScale(float s) { Engine::Instance().SetTimeScale(s); }
};

} // namespace engine
