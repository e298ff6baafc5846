#pragma once
// Builds scene objects from the <object> records of a content file (see
// ContentLoader.hpp for the format) into the running engine, reporting each
// fault to the file's session and leaving the faulty part out.

#include "engine/content/FieldReader.hpp"
#include "engine/util/Json.hpp"

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class FileSession;
class GameObject;

class ObjectBuilder {
public:
    explicit ObjectBuilder(FileSession& session) : session_(session) {}

    /// Builds one object (or placed template) under `parent`; null when none
    /// could be built. `defaultName` is used when the record names none.
    GameObject* Build(const JsonValue& json, const FieldReader& at, GameObject* parent,
                      const std::string& defaultName);

private:
    GameObject* Place(const JsonValue& json, const FieldReader& at, GameObject* parent);
    void ApplyTransformAndFlags(const JsonValue& json, const FieldReader& at, GameObject& object);
    void AddComponent(const JsonValue& json, const FieldReader& at, GameObject& object);
    void ApplyOverride(const JsonValue& json, const FieldReader& at, GameObject& root);
    static void CheckKeys(const JsonValue& json, std::initializer_list<std::string_view> allowed,
                          const FieldReader& at, const char* what);

    FileSession& session_;
};

} // namespace engine
