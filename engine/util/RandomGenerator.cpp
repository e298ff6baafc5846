/*
 * Holds four words of state that seeding fills and each draw shifts along by one. Value and both
 * ranges reduce the output of NextUInt, so calls to them advance the same sequence and their order
 * matters.
 */
#include "engine/util/RandomGenerator.hpp"

namespace engine {

namespace {
constexpr uint32_t kSeedMultiplier = 1812433253u;
} // namespace

void RandomGenerator::InitState(int32_t seed) {
    state_.x = static_cast<uint32_t>(seed);
    // Each word is mixed from the one just set, so these lines must stay in order.
    state_.y = kSeedMultiplier * (state_.x ^ (state_.x >> 30)) + 1u;
    state_.z = kSeedMultiplier * (state_.y ^ (state_.y >> 30)) + 2u;
    state_.w = kSeedMultiplier * (state_.z ^ (state_.z >> 30)) + 3u;
}

uint32_t RandomGenerator::NextUInt() {
    uint32_t t = state_.x ^ (state_.x << 11);
    state_.x = state_.y;
    state_.y = state_.z;
    state_.z = state_.w;
    state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
    return state_.w;
}

int RandomGenerator::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) {
        return minInclusive;
    }
    // The span fits in 32 bits unsigned even for [INT_MIN, INT_MAX).
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Keeps the high half of the product, so offset stays below span: a draw of 2^31 in Range(0,
    // 10) gives 5.
    uint64_t offset = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(offset));
}

float RandomGenerator::Value() {
    return static_cast<float>(NextUInt() >> 9) / 8388607.0f;
}

float RandomGenerator::Range(float minInclusive, float maxInclusive) {
    float v = Value();
    return (1.0f - v) * minInclusive + v * maxInclusive;
}

void RandomGenerator::SetState(RandomState state) {
    if (state == RandomState{}) {
        InitState(0);
        return;
    }
    state_ = state;
}

} // namespace engine
