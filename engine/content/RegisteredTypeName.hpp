#pragma once
// The registered type name of a component, for Component::TypeName().
// A component class answers TypeName() from the registry with one line in its
// class body:
//
//   class PlayerMovement : public engine::Component {
//   public:
//       DAYLILY_REGISTERED_TYPE_NAME
//       ...
//
// (Light on purpose: component headers include this, not the registry.)

#include <string>

namespace engine {

class Component;

/// The name the component's most derived registered type was registered
/// under; empty when its type is not registered.
std::string RegisteredTypeName(const Component& component);

} // namespace engine

#define DAYLILY_REGISTERED_TYPE_NAME \
    std::string TypeName() const override { return ::engine::RegisteredTypeName(*this); }
