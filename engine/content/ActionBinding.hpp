#pragma once
// A call of a component's action set in content: a button's click, a
// slider's change. Read from
//   {"object": "Canvas/StoreManager", "component": "StoreManager", "action": "Open", "argument": 2}
// ("argument" only for actions that take one; its JSON type must match). The
// object path is resolved like any reference; the action must be registered
// for that component type.

#include "engine/content/ActionInfo.hpp"
#include "engine/content/FieldCodec.hpp"
#include "engine/core/Object.hpp"

#include <string>

namespace engine {

struct ActionBinding {
    Ref<Component> target;
    std::string action;
    ActionArgument argument;
    const ActionInfo* info = nullptr;

    /// Calls the action; false (nothing called) when the target is gone or unbound.
    bool Invoke() const;
};

template <>
struct FieldCodec<ActionBinding> {
    static std::string TypeName() { return "Action"; }
    static void Read(const JsonValue& json, ActionBinding& out, const FieldReader& reader);
    static JsonValue Write(const ActionBinding& value);
};

} // namespace engine
