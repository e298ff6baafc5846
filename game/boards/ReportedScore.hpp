#pragma once
// A score as the run report shows it: scores are posted from whole numbers, so
// a whole one is written as one, anything else as it stands.

#include "engine/util/Json.hpp"

#include <cmath>
#include <cstdint>

namespace game {

inline engine::JsonValue ReportedScore(double score) {
    return score == std::floor(score) && std::abs(score) < 9.0e15 ? engine::JsonValue(static_cast<int64_t>(score))
                                                                  : engine::JsonValue(score);
}

} // namespace game
