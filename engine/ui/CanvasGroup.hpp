#pragma once
// Settings for a whole UI subtree: its alpha multiplies every graphic under it
// (groups nest: the alphas multiply), and it can make the subtree ignore the
// pointer (blocksRaycasts false: the pointer goes through to what is behind)
// or keep its controls from reacting (interactable false). ignoreParentGroups
// stops the groups above from applying here. Only enabled groups count.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class CanvasGroup : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;
};

} // namespace engine
