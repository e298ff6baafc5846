/*
 * Turns the registrations queued by static objects into lookup tables by name and by C++ type, and
 * reads and writes content through them. AddPending only fills a queue; Instance drains it, and
 * Add puts each description into one owning list and two indexes of plain pointers. ReadRecord
 * passes a JSON object to ReadFields, which finds each key's field in the list that Fields builds,
 * base classes included, and caches until the next registration. Defaults and WriteRecord walk the
 * same list the other way, from a live record to JSON.
 */
#include "engine/content/ComponentRegistry.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <cxxabi.h>
#include <cstdlib>

namespace engine {

namespace {
// Registrations made by static objects wait here until the registry is first
// used (after static initialisation, whatever the order of the object files).
std::vector<std::function<void(ComponentRegistry&)>>& Pending() {
    // Built on the first call, so a registrar in another object file can push here before this
    // file's own statics exist.
    static std::vector<std::function<void(ComponentRegistry&)>> pending;
    return pending;
}

std::string Demangled(const char* name) {
    int status = 0;
    // The returned text is allocated with malloc, hence the free below. When demangling fails, the
    // raw name is used.
    char* text = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    std::string out = (status == 0 && text) ? text : name;
    std::free(text);
    return out;
}
} // namespace

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    // Drained on each call, so registrations queued later are picked up too. It runs outside the
    // static's initialisation: a registration that calls Instance() finds a finished object
    // instead of entering that initialisation again.
    registry.ApplyPending();
    return registry;
}

void ComponentRegistry::AddPending(std::function<void(ComponentRegistry&)> registration) {
    Pending().push_back(std::move(registration));
}

void ComponentRegistry::ApplyPending() {
    // A registration may itself use the registry: take the queue first.
    while (!Pending().empty()) {
        auto batch = std::move(Pending());
        // A moved-from vector has no guaranteed content, so it is emptied explicitly. The outer
        // loop then picks up whatever the batch itself queued.
        Pending().clear();
        for (auto& registration : batch) registration(*this);
    }
}

// Takes ownership of the description. Components and records share one set of names, so a record
// can block a component of the same name. The first registration wins, and a refused description
// is destroyed on return.
void ComponentRegistry::Add(std::unique_ptr<RecordInfo> info, bool isComponent) {
    const char* kind = isComponent ? "Component" : "Record";
    if (byName_.count(info->name)) {
        Log::Error("{0} type name \"{1}\" is registered twice; the second registration is ignored", kind,
                   info->name);
        return;
    }
    if (byType_.count(info->type)) {
        Log::Error("{0} type {1} is registered twice (as \"{2}\" and \"{3}\"); the second is ignored", kind,
                   Demangled(info->type.name()), byType_.at(info->type)->name, info->name);
        return;
    }
    byName_[info->name] = info.get();
    byType_.emplace(info->type, info.get());
    // Must come after the two index entries, since the move leaves `info` null. The indexed
    // objects live on the heap, so growth of this vector does not move them.
    types_.push_back(std::move(info));
    // A type flattened before its base was registered lacks the base's fields, so each list is
    // built anew. This ends the life of references obtained from Fields and pointers from
    // FindField.
    flattened_.clear();
}

const ComponentInfo* ComponentRegistry::FindComponent(std::string_view name) const {
    auto it = byName_.find(name);
    // The index also holds records; the cast turns those into null.
    return it == byName_.end() ? nullptr : dynamic_cast<const ComponentInfo*>(it->second);
}

const ComponentInfo* ComponentRegistry::FindComponent(std::type_index type) const {
    return dynamic_cast<const ComponentInfo*>(FindRecord(type));
}

const RecordInfo* ComponentRegistry::FindRecord(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

const RecordInfo* ComponentRegistry::FindRecord(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentInfo* ComponentRegistry::TypeOf(const Component& component) const {
    // typeid on the reference gives the object's actual class. Only when that class is
    // unregistered does the loop try the others, in order of registration.
    if (auto* exact = FindComponent(std::type_index(typeid(component)))) return exact;
    for (const auto& t : types_)
        if (auto* c = dynamic_cast<const ComponentInfo*>(t.get()); c && c->isInstance(component)) return c;
    return nullptr;
}

std::vector<const ComponentInfo*> ComponentRegistry::Components() const {
    std::vector<const ComponentInfo*> out;
    for (const auto& [name, info] : byName_)
        if (auto* c = dynamic_cast<const ComponentInfo*>(info)) out.push_back(c);
    return out;
}

// The result stays valid until the next successful Add. The recursion may insert the base's list
// into the same map, which leaves other entries where they are.
const std::vector<FieldInfo>& ComponentRegistry::Fields(const RecordInfo& type) const {
    if (auto it = flattened_.find(type.type); it != flattened_.end()) return it->second;
    std::vector<FieldInfo> out;
    const RecordInfo* base = type.base ? FindRecord(*type.base) : nullptr;
    // An unregistered base adds no fields. A type that names itself as its base would recurse
    // without end, hence the comparison.
    if (base && base != &type && type.toBase) {
        for (const FieldInfo& f : Fields(*base)) {
            FieldInfo converted = f;
            // The base's reader is captured by copy, so it does not depend on the cached base
            // list. It may itself be a converted one: with C from B from A, a pointer to C becomes
            // B here and A inside `read`.
            converted.read = [toBase = type.toBase, read = f.read](void* p, const JsonValue& j, const FieldReader& r) {
                read(toBase(p), j, r);
            };
            converted.write = [toBase = type.toBase, write = f.write](const void* p) {
                return write(toBase(const_cast<void*>(p)));
            };
            // Wrapping an empty function would make it look set, and calling it would throw.
            if (f.unbound) {
                converted.unbound = [toBase = type.toBase, unbound = f.unbound](const void* p) {
                    return unbound(toBase(const_cast<void*>(p)));
                };
            }
            out.push_back(std::move(converted));
        }
    }
    // An overriding field keeps the base's position: base fields a, b and own fields b, c give a,
    // b, c, with b from the derived class.
    for (const FieldInfo& f : type.fields) {
        auto same = std::find_if(out.begin(), out.end(), [&](const FieldInfo& o) { return o.name == f.name; });
        if (same != out.end()) *same = f; // the derived class's own declaration wins
        else out.push_back(f);
    }
    return flattened_[type.type] = std::move(out);
}

const FieldInfo* ComponentRegistry::FindField(const RecordInfo& type, std::string_view name) const {
    for (const FieldInfo& f : Fields(type))
        if (f.name == name) return &f;
    return nullptr;
}

// The JSON's keys drive the loop, so a field the object does not mention keeps the value it
// already has. An unknown key is reported and the remaining keys are still read.
void ComponentRegistry::ReadFields(const RecordInfo& type, void* record, const JsonValue& object,
                                   const FieldReader& reader, std::initializer_list<std::string_view> skip) const {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
        if (const FieldInfo* field = FindField(type, key)) field->read(record, it.value(), reader.Field(key));
        else reader.Field(key).Error("unknown field \"" + key + "\" of " + type.name);
    }
}

JsonValue ComponentRegistry::Defaults(const RecordInfo& type) const {
    JsonValue out = JsonValue::object();
    if (!type.create) return out;
    // The shared pointer remembers the real type, so the instance is destroyed properly despite
    // the void.
    std::shared_ptr<void> instance = type.create();
    for (const FieldInfo& f : Fields(type)) out[f.name] = f.write(instance.get());
    return out;
}

// Searches from the type itself towards its bases, so a derived class's action hides a base's
// action of the same name.
const ActionInfo* ComponentRegistry::FindAction(const ComponentInfo& type, std::string_view name) const {
    for (const ComponentInfo* t = &type; t;) {
        for (const ActionInfo& a : t->actions)
            if (a.name == name) return &a;
        const ComponentInfo* base = t->base ? FindComponent(*t->base) : nullptr;
        t = (base == t) ? nullptr : base;
    }
    return nullptr;
}

// A target that is gone by its turn is skipped and not counted, and a component added meanwhile is
// not called. An argument of the wrong type reaches the method as a default value: text sent to an
// int action arrives as 0.
int ComponentRegistry::SendAction(GameObject& object, std::string_view name, const ActionArgument& argument) const {
    int called = 0;
    // Copy first: an action may add or remove components.
    std::vector<Ref<Component>> targets;
    for (const auto& c : object.components()) targets.emplace_back(c.get());
    for (const auto& ref : targets) {
        Component* c = ref.Get();
        if (!c) continue;
        const ComponentInfo* type = TypeOf(*c);
        const ActionInfo* action = type ? FindAction(*type, name) : nullptr;
        if (!action) continue;
        action->invoke(*c, argument);
        ++called;
    }
    return called;
}

std::string RegisteredTypeName(const Component& component) {
    const ComponentInfo* type = ComponentRegistry::Instance().TypeOf(component);
    return type ? type->name : std::string();
}

namespace content_detail {

std::string UnqualifiedName(std::string_view qualified) {
    // Skip qualifiers outside template brackets: "a::B" -> "B".
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < qualified.size(); ++i) {
        char ch = qualified[i];
        // Each separator at depth 0 moves the start, so the last one wins: "a::Box<b::C>" gives
        // "Box<b::C>". Spaces are dropped afterwards, so "Box<int, 4>" and "Box<int,4>" are one
        // name.
        if (ch == '<') ++depth;
        else if (ch == '>') --depth;
        else if (depth == 0 && ch == ':' && i + 1 < qualified.size() && qualified[i + 1] == ':') start = i + 2;
    }
    std::string out(qualified.substr(start));
    out.erase(std::remove(out.begin(), out.end(), ' '), out.end());
    return out;
}

std::string RegisteredName(std::type_index type) {
    if (const RecordInfo* info = ComponentRegistry::Instance().FindRecord(type)) return info->name;
    return UnqualifiedName(Demangled(type.name()));
}

std::string AssetTypeName(std::type_index type) {
    std::string name = Assets::TypeName(type);
    return name.empty() ? UnqualifiedName(Demangled(type.name())) : name;
}

// An unregistered type or a value that is not an object gives one error and leaves the record
// untouched.
void ReadRecord(std::type_index type, void* record, const JsonValue& json, const FieldReader& reader) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const RecordInfo* info = registry.FindRecord(type);
    if (!info) {
        reader.Error("the type " + RegisteredName(type) + " is not registered for content");
        return;
    }
    if (!json.is_object()) {
        reader.Error("expected a record of " + info->name + ", got " + Describe(json));
        return;
    }
    registry.ReadFields(*info, record, json, reader);
}

JsonValue WriteRecord(std::type_index type, const void* record) {
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const RecordInfo* info = registry.FindRecord(type);
    // An unregistered type gives a default JsonValue, while a registered type without fields gives
    // an empty object.
    if (!info) return JsonValue();
    JsonValue out = JsonValue::object();
    for (const FieldInfo& f : registry.Fields(*info)) out[f.name] = f.write(record);
    return out;
}

} // namespace content_detail

} // namespace engine
