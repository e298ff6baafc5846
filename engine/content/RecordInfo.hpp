#pragma once
// A registered record type (a plain struct read inline, or an asset record
// such as a skin's sprites) or component type: its name and fields.

#include "engine/content/ActionInfo.hpp"
#include "engine/content/FieldInfo.hpp"

#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Component;
class GameObject;

struct RecordInfo {
    RecordInfo(std::string name_, std::type_index type_) : name(std::move(name_)), type(type_) {}
    virtual ~RecordInfo() = default;

    std::string name;
    std::type_index type;
    /// The fields declared for this type (a registered base's come from `base`).
    std::vector<FieldInfo> fields;
    /// A registered base type whose fields (and actions) this type also has,
    /// and the conversion of a pointer to this type into one to the base.
    std::optional<std::type_index> base;
    std::function<void*(void*)> toBase;
    /// A new instance with its default values.
    std::function<std::shared_ptr<void>()> create;
};

struct ComponentInfo : RecordInfo {
    using RecordInfo::RecordInfo;

    std::vector<ActionInfo> actions;
    /// A new, unattached component with its default values.
    std::function<std::unique_ptr<Component>()> factory;
    /// Whether a component is of this type (or derived from it).
    std::function<bool(const Component&)> isInstance;
    /// The component as a pointer to this type (what field readers take); null when it is not one.
    std::function<void*(Component&)> self;
};

} // namespace engine
