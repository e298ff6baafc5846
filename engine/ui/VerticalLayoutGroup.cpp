/*
 * Registers the vertical group and describes its fields with the line layout helper.
 */
#include "engine/ui/VerticalLayoutGroup.hpp"

#include "engine/ui/LayoutFields.hpp"

DAYLILY_COMPONENT(engine::VerticalLayoutGroup) { engine::DescribeLineLayoutFields(d); }
