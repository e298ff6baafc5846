/*
 * Forwards each static call to one function-local generator, so a draw made anywhere advances the
 * sequence that the next caller sees.
 */
#include "engine/util/Random.hpp"

namespace engine {

RandomGenerator& Random::Shared() {
    // Built on the first call, whichever method makes it.
    static RandomGenerator generator;
    return generator;
}

void Random::InitState(int32_t seed) { Shared().InitState(seed); }
int Random::Range(int minInclusive, int maxExclusive) { return Shared().Range(minInclusive, maxExclusive); }
float Random::Range(float minInclusive, float maxInclusive) { return Shared().Range(minInclusive, maxInclusive); }
float Random::Value() { return Shared().Value(); }
RandomState Random::State() { return Shared().State(); }
void Random::SetState(RandomState state) { Shared().SetState(state); }

} // namespace engine
