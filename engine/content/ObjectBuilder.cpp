/*
 * Turns JSON object records into live game objects, depth first. A record with a "template" key is
 * built from that template's document and then adjusted; other records supply their own components
 * and children. Faults are reported at their place in the JSON and the build carries on with what
 * remains, so one load can list many of them. Placing a template recurses through TemplateFile,
 * which opens a session of its own; the nested builds share the build context and its stack of
 * open template paths.
 */
#include "engine/content/ObjectBuilder.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/FieldCodec.hpp"
#include "engine/content/FileSession.hpp"
#include "engine/content/TemplateFile.hpp"
#include "engine/core/GameObject.hpp"

#include <algorithm>

namespace engine {

namespace {

// Reads an optional key of an object record into `out` with the field codecs;
// true when the key is present (on a fault, reported, `out` keeps its value).
template <typename T>
bool ReadKey(const JsonValue& json, const char* key, T& out, const FieldReader& at) {
    auto it = json.find(key);
    if (it == json.end()) return false;
    T value = out;
    FieldCodec<T>::Read(*it, value, at.Field(key));
    out = std::move(value);
    return true;
}

constexpr int kLayerCount = 32;

} // namespace

// An unknown key is reported at its own path but stops nothing: the caller goes on to read the
// known ones.
void ObjectBuilder::CheckKeys(const JsonValue& json, std::initializer_list<std::string_view> allowed,
                              const FieldReader& at, const char* what) {
    for (auto it = json.begin(); it != json.end(); ++it)
        if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
            at.Field(it.key()).Error("unknown key \"" + it.key() + "\" of " + what);
}

GameObject* ObjectBuilder::Build(const JsonValue& json, const FieldReader& at, GameObject* parent,
                                 const std::string& defaultName) {
    if (!json.is_object()) {
        at.Error("expected an object {...}, got " + content_detail::Describe(json));
        return nullptr;
    }
    // Tested before the keys are checked, because a placement accepts a different set: "overrides"
    // is allowed there, "components" and "children" are not.
    if (json.contains("template")) return Place(json, at, parent);
    CheckKeys(json, {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"}, at,
              "an object");

    std::string name = defaultName;
    ReadKey(json, "name", name, at);
    // The object exists before its components and children are read, so they can be built straight
    // into it, and a fault in one of them leaves the object in place.
    GameObject* object = GameObject::Create(name, parent);
    ApplyTransformAndFlags(json, at, *object);

    if (auto it = json.find("components"); it != json.end()) {
        FieldReader list = at.Field("components");
        if (!it->is_array()) list.Error("expected a list of components, got " + content_detail::Describe(*it));
        else
            for (std::size_t i = 0; i < it->size(); ++i) AddComponent((*it)[i], list.Index(i), *object);
    }
    // A child that cannot be built gives null, which is ignored here, so its siblings are still
    // built. A child without a name is called "GameObject".
    if (auto it = json.find("children"); it != json.end()) {
        FieldReader list = at.Field("children");
        if (!it->is_array()) list.Error("expected a list of objects, got " + content_detail::Describe(*it));
        else
            for (std::size_t i = 0; i < it->size(); ++i) Build((*it)[i], list.Index(i), object, "GameObject");
    }
    // Switched off last, so the tree is complete when it goes inactive.
    bool active = true;
    if (ReadKey(json, "active", active, at) && !active) object->SetActive(false);
    return object;
}

// Shared by new objects and placed templates. Each value starts as the object's current one, so a
// missing key leaves a template's own setting alone and a faulty key writes back what was there.
void ObjectBuilder::ApplyTransformAndFlags(const JsonValue& json, const FieldReader& at, GameObject& object) {
    std::string tag = object.tag();
    if (ReadKey(json, "tag", tag, at)) object.SetTag(tag);
    int layer = object.layer();
    if (ReadKey(json, "layer", layer, at)) {
        // With 32 layers, 31 is accepted and 32 is reported, leaving the object's layer as it was.
        if (layer < 0 || layer >= kLayerCount)
            at.Field("layer").Error("expected a layer from 0 to " + std::to_string(kLayerCount - 1) + ", got " +
                                    std::to_string(layer));
        else object.SetLayer(layer);
    }
    Transform& t = object.transform();
    Vec3 position = t.localPosition();
    if (ReadKey(json, "position", position, at)) t.SetLocalPosition(position);
    float rotation = t.localRotation();
    if (ReadKey(json, "rotation", rotation, at)) t.SetLocalRotation(rotation);
    Vec3 scale = t.localScale();
    if (ReadKey(json, "scale", scale, at)) t.SetLocalScale(scale);
}

void ObjectBuilder::AddComponent(const JsonValue& json, const FieldReader& at, GameObject& object) {
    if (!json.is_object()) {
        at.Error("expected a component {\"type\": ...}, got " + content_detail::Describe(json));
        return;
    }
    auto typeIt = json.find("type");
    if (typeIt == json.end() || !typeIt->is_string()) {
        at.Error("a component needs \"type\": the name of its type");
        return;
    }
    const std::string& typeName = typeIt->get_ref<const std::string&>();
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const ComponentInfo* info = registry.FindComponent(typeName);
    if (!info) {
        at.Error("unknown component type \"" + typeName + "\"");
        return;
    }
    std::unique_ptr<Component> created;
    // A factory that throws a standard exception costs just this component: the exception becomes
    // a fault and the rest of the object is still built.
    try {
        created = info->factory();
    } catch (const std::exception& e) {
        at.Error("creating a " + typeName + " failed: " + e.what());
        return;
    }
    // Attached before its fields are read, so a component with faulty fields stays on the object.
    Component* component = object.AddComponent(std::move(created));
    // "type" and "enabled" are handled in this method, so they are passed along as keys that are
    // not fields.
    registry.ReadFields(*info, info->self(*component), json, at, {"type", "enabled"});
    bool enabled = true;
    if (ReadKey(json, "enabled", enabled, at) && !enabled) component->SetEnabled(false);
}

// Builds the template first and then lays the placement's own keys over it: name, transform and
// flags, overrides, and the active state last.
GameObject* ObjectBuilder::Place(const JsonValue& json, const FieldReader& at, GameObject* parent) {
    CheckKeys(json, {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides"}, at,
              "a placed template");
    FieldReader templateAt = at.Field("template");
    // Build has already seen this key, which matters because indexing a const value cannot add a
    // missing one.
    const JsonValue& pathJson = json["template"];
    if (!pathJson.is_string()) {
        templateAt.Error("expected a template path, got " + content_detail::Describe(pathJson));
        return nullptr;
    }
    const std::string& path = pathJson.get_ref<const std::string&>();
    BuildContext& context = session_.Context();
    // The stack holds the templates whose builds are still open. If A places B and B places A, it
    // reads A, B when A comes up again, and the search stops what would be endless recursion.
    // Placing a template twice side by side is allowed, as its path is popped after each build.
    if (std::find(context.templateStack.begin(), context.templateStack.end(), path) != context.templateStack.end()) {
        templateAt.Error("template \"" + path + "\" places itself");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<TemplateDocument> document = Assets::TryLoad<TemplateDocument>(path, error);
    if (!document) {
        templateAt.Error(error);
        return nullptr;
    }
    GameObject* root = TemplateFile::Build(*document, parent, context);
    if (!root) return nullptr;

    std::string name = root->name();
    if (ReadKey(json, "name", name, at)) root->SetName(name);
    ApplyTransformAndFlags(json, at, *root);
    // The root may have been renamed by now, which does not affect the overrides: their paths
    // start below it.
    if (auto it = json.find("overrides"); it != json.end()) {
        FieldReader list = at.Field("overrides");
        if (!it->is_array()) list.Error("expected a list of overrides, got " + content_detail::Describe(*it));
        else
            for (std::size_t i = 0; i < it->size(); ++i) ApplyOverride((*it)[i], list.Index(i), *root);
    }
    bool active = true;
    // Unlike in Build, true is applied as well, since the template's own record may have switched
    // the root off.
    if (ReadKey(json, "active", active, at)) root->SetActive(active);
    return root;
}

void ObjectBuilder::ApplyOverride(const JsonValue& json, const FieldReader& at, GameObject& root) {
    if (!json.is_object()) {
        at.Error("expected an override {\"path\": ...}, got " + content_detail::Describe(json));
        return;
    }
    // An override without a path is aimed at the placed root itself.
    std::string path = ".";
    ReadKey(json, "path", path, at);
    GameObject* target = &root;
    if (path != ".") {
        std::vector<GameObject*> children;
        for (const auto& c : root.children()) children.push_back(c.get());
        std::string error;
        target = FileSession::FindBelow(children, path, path, error);
        if (!target) {
            at.Field("path").Error(error + " in the template");
            return;
        }
    }
    auto componentIt = json.find("component");
    if (componentIt == json.end()) {
        CheckKeys(json, {"path", "active"}, at, "an override without \"component\"");
    } else if (!componentIt->is_string()) {
        at.Field("component").Error("expected a component type name, got " + content_detail::Describe(*componentIt));
    } else {
        const std::string& typeName = componentIt->get_ref<const std::string&>();
        const ComponentRegistry& registry = ComponentRegistry::Instance();
        const ComponentInfo* info = registry.FindComponent(typeName);
        Component* component = nullptr;
        // The first match wins and derived types match too, so of two components of the same type
        // on one object, the second cannot be reached this way.
        if (info)
            for (const auto& c : target->components())
                if (info->isInstance(*c)) {
                    component = c.get();
                    break;
                }
        if (!info) at.Field("component").Error("unknown component type \"" + typeName + "\"");
        else if (!component) at.Field("component").Error("object \"" + path + "\" has no " + typeName);
        else registry.ReadFields(*info, info->self(*component), json, at, {"path", "active", "component"});
    }
    // This switches the object, not the component, and is reached even when the component part was
    // faulty.
    bool active = true;
    if (ReadKey(json, "active", active, at)) target->SetActive(active);
}

} // namespace engine
