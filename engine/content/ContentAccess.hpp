#pragma once
// The class named by the registration macros (ComponentRegistry.hpp). A
// component with private configurable fields befriends it, so that its
// registration may take their member pointers:
//
//   class PlayerMovement : public engine::Component {
//       ...
//   private:
//       DAYLILY_CONTENT_ACCESS
//       std::string ignoreTag = "IgnoreElement";
//   };
//
// Light on purpose: component headers include this, not the registry.

namespace engine {

template <typename T>
class ComponentDescriptor;
template <typename T>
class RecordDescriptor;

class ContentAccess {
public:
    template <typename T>
    static void DescribeComponent(ComponentDescriptor<T>& d);
    template <typename T>
    static void DescribeRecord(RecordDescriptor<T>& d);
};

} // namespace engine

#define DAYLILY_CONTENT_ACCESS friend class ::engine::ContentAccess;
