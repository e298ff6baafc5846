#pragma once
// Clips its subtree to its own rectangle: graphics are drawn only inside it
// and the pointer hits them only there (the viewport of a scroll view).
// Masks nest (the clip is the overlap). The clip is the screen rectangle
// around the element's corners, so a turned mask clips to its bounding box.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"

namespace engine {

class RectMask2D : public Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME
};

} // namespace engine
