#pragma once
// An engine with a tween system; frames are exactly 1/60 s, so a 0.25 s tween takes 15 frames.

#include "support/EngineFixture.hpp"

#include "engine/tween/TweenSystem.hpp"
#include "engine/tween/Tweens.hpp"

#include <memory>

class TweenFixture : public EngineFixture {
protected:
    TweenFixture() { tweens = engine->AddSystem(std::make_unique<engine::TweenSystem>()); }

    engine::TweenSystem* tweens = nullptr;
};
