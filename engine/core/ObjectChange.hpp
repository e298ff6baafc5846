#pragma once
// What changed about a scene object, as the engine tells the systems that
// keep state derived from the object tree (the interface's layout, its root
// canvases and its pointer hits are redone only when something they read
// changed). See EngineSystem::OnObjectChanged.

#include <cstdint>

namespace engine {

enum class ObjectChange : uint8_t {
    /// Created, switched on or off, moved to another parent or scene, or
    /// queued for destruction (a freed object is told by OnObjectFreed).
    Hierarchy,
    /// A component was attached, removed, enabled or disabled.
    Components,
    /// Its Transform moved, turned or scaled, or a component changed how the
    /// object is placed (an interface rectangle). Only for objects whose
    /// Transform is watched (Transform::Watch).
    Placement,
    /// Its tag or layer.
    Labels,
};

} // namespace engine
