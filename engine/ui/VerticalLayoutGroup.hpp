#pragma once
// Children stacked top to bottom (list rows). See HorizontalOrVerticalLayoutGroup.

#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    DAYLILY_REGISTERED_TYPE_NAME
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

} // namespace engine
