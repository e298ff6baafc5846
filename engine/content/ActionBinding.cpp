/*
 * Turns the JSON form of an action into an ActionBinding that can be invoked later. Read checks
 * the keys, component type, action name and argument straight away, but defers the search for the
 * target object to a step the load session runs later. Only that step fills the binding, and only
 * once object and component are both found. After any fault `out` stays as it was, so a fresh
 * binding keeps its null `info` and Invoke returns false.
 */
#include "engine/content/ActionBinding.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Component.hpp"

namespace engine {

// The target is looked up again on each call, as it may have gone since the binding was filled.
// For a binding filled by Read, the argument already holds the variant alternative that matches
// the action's argumentType.
bool ActionBinding::Invoke() const {
    Component* c = target.Get();
    if (!c || !info) return false;
    info->invoke(*c, argument);
    return true;
}

namespace {

// The words are made to fit Read's message "the action ... takes <words> argument", hence the
// articles.
const char* ArgumentTypeName(ActionArgumentType type) {
    switch (type) {
    case ActionArgumentType::Bool: return "a boolean";
    case ActionArgumentType::Int: return "an integer";
    case ActionArgumentType::Float: return "a number";
    case ActionArgumentType::Text: return "a string";
    case ActionArgumentType::None: break;
    }
    return "nothing";
}

// A number under the record reader's rules (an int refuses 2.5); false when it does not fit.
template <typename N>
bool ReadNumber(const JsonValue& json, ActionArgument& out) {
    // Reads into a local so that a refused number leaves `out` untouched; assigning an N then
    // selects the int or float alternative of the variant.
    N value{};
    try {
        ReadJsonValue(json, value);
    } catch (const JsonError&) {
        return false;
    }
    out = value;
    return true;
}

// The argument in the form the action takes; false when the JSON does not fit.
bool ReadArgument(const JsonValue& json, ActionArgumentType type, ActionArgument& out) {
    switch (type) {
    case ActionArgumentType::Bool:
        if (!json.is_boolean()) return false;
        out = json.get<bool>();
        return true;
    case ActionArgumentType::Int: return ReadNumber<int>(json, out);
    case ActionArgumentType::Float: return ReadNumber<float>(json, out);
    case ActionArgumentType::Text:
        if (!json.is_string()) return false;
        out = json.get<std::string>();
        return true;
    case ActionArgumentType::None: break;
    }
    return false;
}

} // namespace

void FieldCodec<ActionBinding>::Read(const JsonValue& json, ActionBinding& out, const FieldReader& reader) {
    if (!json.is_object()) {
        reader.Error("expected an action {\"object\", \"component\", \"action\"}, got " +
                     content_detail::Describe(json));
        return;
    }
    // Faults in the keys are gathered before giving up, so one load reports them all instead of
    // the first alone.
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        const std::string& key = it.key();
        if (key != "object" && key != "component" && key != "action" && key != "argument") {
            reader.Field(key).Error("unknown field \"" + key + "\" of an action");
            ok = false;
        }
    }
    for (const char* key : {"object", "component", "action"}) {
        // The presence test must come first: `json` is const, so indexing it cannot create a
        // missing key.
        if (!json.contains(key) || !json[key].is_string()) {
            reader.Field(key).Error(std::string("an action needs \"") + key + "\" as a string");
            ok = false;
        }
    }
    if (!ok) return;
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    std::string typeName = json["component"].get<std::string>();
    const ComponentInfo* type = registry.FindComponent(typeName);
    if (!type) {
        reader.Field("component").Error("unknown component type \"" + typeName + "\"");
        return;
    }
    std::string actionName = json["action"].get<std::string>();
    const ActionInfo* action = registry.FindAction(*type, actionName);
    if (!action) {
        reader.Field("action").Error("no action \"" + actionName + "\" of " + typeName);
        return;
    }
    ActionArgument argument;
    auto argIt = json.find("argument");
    if (action->argumentType == ActionArgumentType::None) {
        // Presence alone is the fault here, so even "argument": null is refused.
        if (argIt != json.end()) {
            reader.Field("argument").Error("the action \"" + actionName + "\" takes no argument");
            return;
        }
    } else if (argIt == json.end() || !ReadArgument(*argIt, action->argumentType, argument)) {
        // A missing argument and an unfit one share this message: 2.5 for an Int action fails in
        // ReadNumber and is reported as "takes an integer argument".
        reader.Field("argument").Error("the action \"" + actionName + "\" takes " +
                                       ArgumentTypeName(action->argumentType) + " argument");
        return;
    }
    std::string objectPath = json["object"].get<std::string>();
    ActionBinding* target = &out;
    FieldReader objectAt = reader.Field("object");
    // The step holds the address of `out`, so the binding must not move or be destroyed before
    // deferred steps run. The strings, argument and reader are copied because Read's locals are
    // gone by then.
    reader.Defer([target, type, action, actionName, argument, objectPath, objectAt] {
        GameObject* object = content_detail::ObjectForField(objectPath, objectAt);
        if (!object) return;
        for (const auto& c : object->components()) {
            // The first matching component wins; if an object has two of the type, the second
            // cannot be named from content.
            if (type->isInstance(*c)) {
                target->target.Reset(c.get());
                target->action = actionName;
                target->argument = argument;
                target->info = action;
                return;
            }
        }
        objectAt.Error("object \"" + objectPath + "\" has no " + type->name);
    });
}

JsonValue FieldCodec<ActionBinding>::Write(const ActionBinding&) { return JsonValue(); }

} // namespace engine
