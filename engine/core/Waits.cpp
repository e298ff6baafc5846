/*
 * Reads the engine's two clocks for timed waits, keeping Engine.hpp out of Waits.hpp.
 */
#include "engine/core/Waits.hpp"

#include "engine/core/Engine.hpp"

namespace engine {

double CurrentGameTime() { return Engine::Instance().time().time; }
double CurrentUnscaledTime() { return Engine::Instance().time().unscaledTime; }

} // namespace engine
