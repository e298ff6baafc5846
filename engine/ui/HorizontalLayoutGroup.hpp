#pragma once
// Children side by side, left to right. See HorizontalOrVerticalLayoutGroup.

#include "engine/ui/HorizontalOrVerticalLayoutGroup.hpp"

namespace engine {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    DAYLILY_REGISTERED_TYPE_NAME
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

} // namespace engine
