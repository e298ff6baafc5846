#pragma once
// The content fields every line layout group shares (used by the registrations).

#include "engine/content/ComponentRegistry.hpp"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"


namespace engine {

template <typename T>
void DescribeLineLayoutFields(ComponentDescriptor<T>& d) {
    d.Field("padding", &LayoutGroup::padding);
    d.Field("childAlignment", &LayoutGroup::childAlignment);
    d.Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing);
    d.Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth);
    d.Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight);
}

} // namespace engine
