#pragma once
// The registry of component and record types that content files may name:
// each type registered once with its name, its factory and its configurable
// fields (name, type, default), plus a component's actions.
//
// HOW TO REGISTER (in the component's own .cpp, at GLOBAL namespace scope):
//
//   DAYLILY_COMPONENT(game::PlayerMovement) {     // registered as "PlayerMovement"
//       d.Field("maxForce", &game::PlayerMovement::maxForce);           // float, default = value in a new one
//       d.Field("jumpCurve", &game::PlayerMovement::jumpCurve);         // engine::Curve
//       d.Field("staticGameCamera", &game::PlayerMovement::staticGameCamera); // Ref<Camera>: object path
//       d.Action("RestartAfterAnimation", &game::PlayerMovement::RestartAfterAnimation);
//   }
//   DAYLILY_RECORD(game::SpawnRule) { d.Field("weight", &game::SpawnRule::weight); } // inline struct
//
// `d` is a ComponentDescriptor<T>& (RecordDescriptor<T>& for records); the
// field types are those of FieldCodec.hpp. The body runs on first use of the
// registry, not during static initialisation, so it may use anything.
// DAYLILY_COMPONENT_NAMED(T, "Name") registers under another name.
// Private fields: put DAYLILY_CONTENT_ACCESS (ContentAccess.hpp) in the class
// body, a friend declaration, so the registration may take their member pointers.
// Component::TypeName(): add DAYLILY_REGISTERED_TYPE_NAME (RegisteredTypeName.hpp)
// to the class body.
//
// LINKING: registrations are static objects in the component's .cpp. Our
// libraries are static archives, and the linker keeps an object file of an
// archive only when something else references it, so a component that only
// content names (a prop behaviour nothing calls) would silently vanish. Every
// program that loads content therefore links the archives whole
// (CMake: "$<LINK_LIBRARY:WHOLE_ARCHIVE,daylily_engine>", same for daylily_game).
// A missing registration still shows: the all-content test then fails with
// "unknown component type".
//
// Code (tests, tools) may also register at run time with RegisterComponent.
// Registration happens on the main thread; the registry is not thread-safe.

#include "engine/content/ComponentDescriptor.hpp"
#include "engine/content/ContentAccess.hpp"
#include "engine/content/RecordDescriptor.hpp"
#include "engine/content/RecordInfo.hpp"
#include "engine/core/ComponentType.hpp"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

class ComponentRegistry {
public:
    /// The process's registry, with every linked-in registration applied.
    static ComponentRegistry& Instance();

    template <typename T>
    void RegisterComponent(std::string name, std::function<void(ComponentDescriptor<T>&)> describe) {
        static_assert(std::is_base_of_v<Component, T> && std::is_default_constructible_v<T>,
                      "a registered component is default-constructible");
        auto info = std::make_unique<ComponentInfo>(std::move(name), typeid(T));
        info->factory = [] {
            auto made = std::make_unique<T>();
            ComponentClass::Of(*made).SetCallbacks(CallbacksOf<T>()); // the frame loop's lists need them
            return std::unique_ptr<Component>(std::move(made));
        };
        info->create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        info->isInstance = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
        info->self = [](Component& c) -> void* { return dynamic_cast<T*>(&c); };
        ComponentDescriptor<T> d(*info);
        if (describe) describe(d);
        Add(std::move(info), true);
    }

    template <typename T>
    void RegisterRecord(std::string name, std::function<void(RecordDescriptor<T>&)> describe) {
        static_assert(std::is_default_constructible_v<T>, "a registered record is default-constructible");
        auto info = std::make_unique<RecordInfo>(std::move(name), typeid(T));
        info->create = [] { return std::shared_ptr<void>(std::make_shared<T>()); };
        RecordDescriptor<T> d(*info);
        if (describe) describe(d);
        Add(std::move(info), false);
    }

    const ComponentInfo* FindComponent(std::string_view name) const;
    const ComponentInfo* FindComponent(std::type_index type) const;
    /// A record or component type.
    const RecordInfo* FindRecord(std::type_index type) const;
    const RecordInfo* FindRecord(std::string_view name) const;
    /// The registered type of a component: its own class, else the first
    /// registered class it derives from; null when none.
    const ComponentInfo* TypeOf(const Component& component) const;
    /// Every registered component type, by name.
    std::vector<const ComponentInfo*> Components() const;

    /// Every field of the type, its registered bases' first. Each reads and
    /// writes through a pointer to `type` itself (base fields are converted).
    const std::vector<FieldInfo>& Fields(const RecordInfo& type) const;
    /// A field of Fields(type) by name; null when none.
    const FieldInfo* FindField(const RecordInfo& type, std::string_view name) const;
    /// Reads every key of a JSON object into the fields of `record` (a pointer
    /// to `type`), except the keys in `skip`; an unknown key is reported.
    void ReadFields(const RecordInfo& type, void* record, const JsonValue& object, const FieldReader& reader,
                    std::initializer_list<std::string_view> skip = {}) const;
    /// The default of every field, as written from a new instance.
    JsonValue Defaults(const RecordInfo& type) const;
    const ActionInfo* FindAction(const ComponentInfo& type, std::string_view name) const;

    /// Calls the named action on every component of `object` that has it
    /// (an animation event); returns how many were called.
    int SendAction(GameObject& object, std::string_view name, const ActionArgument& argument = {}) const;

    /// Used by the registration macros: queued until the registry is first used.
    static void AddPending(std::function<void(ComponentRegistry&)> registration);

private:
    ComponentRegistry() = default;
    void Add(std::unique_ptr<RecordInfo> info, bool isComponent);
    void ApplyPending();

    std::vector<std::unique_ptr<RecordInfo>> types_;
    std::map<std::string, RecordInfo*, std::less<>> byName_;
    std::map<std::type_index, RecordInfo*> byType_;
    // Field lists with the bases' fields folded in; rebuilt after a registration.
    mutable std::map<std::type_index, std::vector<FieldInfo>> flattened_;
};

namespace content_detail {
/// "game::PlayerMovement" -> "PlayerMovement".
std::string UnqualifiedName(std::string_view qualified);
} // namespace content_detail

template <typename T>
struct ComponentRegistrar {
    ComponentRegistrar(std::string name, void (*describe)(ComponentDescriptor<T>&)) {
        ComponentRegistry::AddPending([name = std::move(name), describe](ComponentRegistry& r) {
            r.RegisterComponent<T>(name, describe);
        });
    }
};

template <typename T>
struct RecordRegistrar {
    RecordRegistrar(std::string name, void (*describe)(RecordDescriptor<T>&)) {
        ComponentRegistry::AddPending([name = std::move(name), describe](ComponentRegistry& r) {
            r.RegisterRecord<T>(name, describe);
        });
    }
};

} // namespace engine

#define DAYLILY_CONTENT_CONCAT2(a, b) a##b
#define DAYLILY_CONTENT_CONCAT(a, b) DAYLILY_CONTENT_CONCAT2(a, b)

#define DAYLILY_COMPONENT_NAMED(Type, Name)                                                            \
    template <>                                                                                        \
    void engine::ContentAccess::DescribeComponent<Type>(::engine::ComponentDescriptor<Type>&);         \
    static const ::engine::ComponentRegistrar<Type> DAYLILY_CONTENT_CONCAT(daylilyComponentRegistrar,  \
                                                                           __COUNTER__){               \
        Name, &::engine::ContentAccess::DescribeComponent<Type>};                                      \
    template <>                                                                                        \
    void engine::ContentAccess::DescribeComponent<Type>([[maybe_unused]] ::engine::ComponentDescriptor<Type> & d)

#define DAYLILY_COMPONENT(Type) DAYLILY_COMPONENT_NAMED(Type, ::engine::content_detail::UnqualifiedName(#Type))

#define DAYLILY_RECORD_NAMED(Type, Name)                                                               \
    template <>                                                                                        \
    void engine::ContentAccess::DescribeRecord<Type>(::engine::RecordDescriptor<Type>&);               \
    static const ::engine::RecordRegistrar<Type> DAYLILY_CONTENT_CONCAT(daylilyRecordRegistrar,        \
                                                                        __COUNTER__){                  \
        Name, &::engine::ContentAccess::DescribeRecord<Type>};                                         \
    template <>                                                                                        \
    void engine::ContentAccess::DescribeRecord<Type>([[maybe_unused]] ::engine::RecordDescriptor<Type> & d)

#define DAYLILY_RECORD(Type) DAYLILY_RECORD_NAMED(Type, ::engine::content_detail::UnqualifiedName(#Type))
