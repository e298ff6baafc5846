#pragma once
// The store screens. For now: the header highlight, whose showing moves the
// home camera to the store's view.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"

namespace game {

class StoreManager : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    /// Shown while the store's header is highlighted.
    engine::Ref<engine::GameObject> header_highlght;
};

} // namespace game
