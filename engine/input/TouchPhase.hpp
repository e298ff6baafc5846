#pragma once

namespace engine {

/// What finger 0 did this frame. Began and Ended/Canceled last exactly one
/// frame each; in between, Moved when the position changed since the previous
/// frame, otherwise Stationary.
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

} // namespace engine
