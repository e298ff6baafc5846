/*
 * Formats vectors with fmt, rounding to two decimals, so unequal vectors can print alike.
 */
#include "engine/core/Vector.hpp"

#include <fmt/format.h>

namespace engine {

std::string ToString(Vec2 v) { return fmt::format("({0:.2f}, {1:.2f})", v.x, v.y); }
std::string ToString(Vec3 v) { return fmt::format("({0:.2f}, {1:.2f}, {2:.2f})", v.x, v.y, v.z); }

} // namespace engine
