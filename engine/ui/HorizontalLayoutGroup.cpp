/*
 * Describes the horizontal group's fields through the shared DescribeLineLayoutFields.
 */
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include "engine/ui/LayoutFields.hpp"

DAYLILY_COMPONENT(engine::HorizontalLayoutGroup) { engine::DescribeLineLayoutFields(d); }
