#pragma once
// The run as the countdown to midnight sees it: midnight reloads the scene for
// the new map unless a run is under way, whose death screen catches the day
// change instead. The run sits above the day, so the countdown's reference is
// to this face, which the run's session takes on. It is a component because
// the scene binds the reference.

#include "engine/core/Component.hpp"

namespace game {

class RunUnderWay : public engine::Component {
public:
    /// The run has begun (the frog left its home).
    virtual bool IsRunUnderWay() const = 0;
};

} // namespace game
