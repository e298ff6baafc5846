#pragma once
// One configurable field of a component or record, as registered: its name,
// its type (for messages and tools), how to read it into an instance, and how
// to write an instance's value (the default, when written from a new one).

#include "engine/util/Json.hpp"

#include <functional>
#include <string>

namespace engine {

class FieldReader;

struct FieldInfo {
    std::string name;
    /// "float", "Ref<Camera>", "list of Template", ...
    std::string (*typeName)() = nullptr;
    /// Reads `json` into the field of `record` (a pointer to the registered type).
    std::function<void(void* record, const JsonValue& json, const FieldReader& reader)> read;
    /// The field of `record` as JSON (null for references to objects and assets).
    std::function<JsonValue(const void* record)> write;
    /// For references to objects and assets (and lists of them): whether the
    /// field of `record` points at nothing, or a list holds no element or a
    /// null one. Empty for fields of other types. Lets content checks find
    /// references a scene leaves unset.
    std::function<bool(const void* record)> unbound;
};

} // namespace engine
