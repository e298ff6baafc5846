#pragma once
// How each C++ type of a configurable field is read from content JSON.
//
//   bool, integers, float, double  JSON booleans and numbers, strictly (2.5 is no int)
//   std::string                    a JSON string
//   enums                          a number, or a name when EnumNames<E> lists them
//   Vec2, Vec3                     [x, y] or [x, y, z] (z defaults to 0), or {"x":..,"y":..}
//   Color                          [r, g, b] or [r, g, b, a] in 0..1, "#rrggbb", "#rrggbbaa", or {"r":..}
//   Curve, Gradient                their JSON forms (engine/util)
//   Ref<GameObject>                an object path within the file: "Cameras/StaticCamera"
//   Ref<T> (T a component)         the same path; resolves to that object's component of type T
//   std::shared_ptr<[const] T>     an asset path, loaded through Assets ("Sprites/frog_green");
//                                  TemplateRef is one: a template's content path
//                                  ("templates/segments/Start_01")
//   std::vector<U>                 a JSON array of U
//   other structs                  a record {"field": value, ...}: registered with DAYLILY_RECORD,
//                                  or any type with a from_json (DAYLILY_JSON_RECORD)
// null is accepted for references and assets (none). Object references are
// resolved after the whole file is built, so they may point forward.
//
// A module with a value type of its own specialises FieldCodec<T> with:
//   static std::string TypeName();
//   static void Read(const JsonValue& json, T& out, const FieldReader& reader); // faults via reader.Error
//   static JsonValue Write(const T& value);

#include "engine/content/EnumNames.hpp"
#include "engine/content/FieldReader.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Vector.hpp"
#include "engine/util/Curve.hpp"
#include "engine/util/Gradient.hpp"
#include "engine/util/Json.hpp"

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace engine {

namespace content_detail {
/// "string", "number 2.5", "array": how a wrong value is described in a message.
std::string Describe(const JsonValue& value);
/// Reports a JsonError from the util readers at (and below) the reader's path.
void ReportJsonError(const FieldReader& reader, const JsonError& error);
/// Registered name of a component or record type; the C++ name when unregistered.
std::string RegisteredName(std::type_index type);
/// Registered name of an asset type ("Sprite"); the C++ name when unregistered.
std::string AssetTypeName(std::type_index type);
/// Reads a registered record's fields; reports an unregistered type.
void ReadRecord(std::type_index type, void* record, const JsonValue& json, const FieldReader& reader);
JsonValue WriteRecord(std::type_index type, const void* record);
/// The asset for a field: loaded (or, when validating, only looked up). Reports
/// a missing asset or an invalid path at the reader's position.
std::shared_ptr<void> AssetForField(std::type_index type, const std::string& path, const FieldReader& reader);
/// Object for a reference (reports when none).
GameObject* ObjectForField(const std::string& path, const FieldReader& reader);

template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <typename T>
concept HasFromJson = requires(const JsonValue& j, T& t) { from_json(j, t); };

/// Object and asset references, and lists of them: the fields a scene binds.
template <typename T>
struct IsReference : std::false_type {};
template <typename T>
struct IsReference<Ref<T>> : std::true_type {
    static bool Unbound(const Ref<T>& r) { return !r.Get(); }
};
template <typename T>
struct IsReference<std::shared_ptr<T>> : std::true_type {
    static bool Unbound(const std::shared_ptr<T>& p) { return !p; }
};
template <typename U, typename A>
    requires IsReference<U>::value
struct IsReference<std::vector<U, A>> : std::true_type {
    static bool Unbound(const std::vector<U, A>& list) {
        if (list.empty()) return true;
        for (const U& element : list)
            if (IsReference<U>::Unbound(element)) return true;
        return false;
    }
};
} // namespace content_detail

template <typename T>
struct FieldCodec {
    static std::string TypeName() {
        if constexpr (std::is_same_v<T, bool>) return "bool";
        else if constexpr (std::is_enum_v<T>) return "enum " + content_detail::RegisteredName(typeid(T));
        else if constexpr (std::is_integral_v<T>) return "int";
        else if constexpr (std::is_same_v<T, float>) return "float";
        else if constexpr (std::is_same_v<T, double>) return "double";
        else if constexpr (std::is_same_v<T, std::string>) return "text";
        else return content_detail::RegisteredName(typeid(T));
    }

    static void Read(const JsonValue& json, T& out, const FieldReader& reader) {
        if constexpr (std::is_enum_v<T>) {
            ReadEnum(json, out, reader);
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                             content_detail::HasFromJson<T>) {
            try {
                T value{};
                ReadJsonValue(json, value);
                out = std::move(value);
            } catch (const JsonError& e) {
                content_detail::ReportJsonError(reader, e);
            }
        } else {
            static_assert(std::is_class_v<T>, "no FieldCodec for this field type");
            content_detail::ReadRecord(typeid(T), &out, json, reader);
        }
    }

    static JsonValue Write(const T& value) {
        if constexpr (std::is_enum_v<T>) {
            if constexpr (EnumNames<T>::known) {
                for (const auto& [name, v] : EnumNames<T>::values)
                    if (v == value) return JsonValue(std::string(name));
            }
            return JsonValue(static_cast<std::underlying_type_t<T>>(value));
        } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> ||
                             content_detail::HasFromJson<T>) {
            try {
                return ToJsonValue(value);
            } catch (const JsonError&) {
                return JsonValue(); // a non-finite default has no JSON form
            }
        } else {
            return content_detail::WriteRecord(typeid(T), &value);
        }
    }

private:
    static void ReadEnum(const JsonValue& json, T& out, const FieldReader& reader) {
        using U = std::underlying_type_t<T>;
        if (json.is_string()) {
            if constexpr (EnumNames<T>::known) {
                const auto& text = json.get_ref<const std::string&>();
                for (const auto& [name, v] : EnumNames<T>::values)
                    if (name == text) {
                        out = v;
                        return;
                    }
                std::string names;
                for (const auto& entry : EnumNames<T>::values)
                    names += (names.empty() ? "" : ", ") + std::string(entry.first);
                reader.Error("no value \"" + text + "\" (one of: " + names + ")");
            } else {
                reader.Error("this enum takes a number, got " + content_detail::Describe(json));
            }
            return;
        }
        try {
            U value{};
            ReadJsonValue(json, value);
            out = static_cast<T>(value);
        } catch (const JsonError& e) {
            content_detail::ReportJsonError(reader, e);
        }
    }
};

template <>
struct FieldCodec<Vec2> {
    static std::string TypeName() { return "Vec2"; }
    static void Read(const JsonValue& json, Vec2& out, const FieldReader& reader);
    static JsonValue Write(const Vec2& value);
};

template <>
struct FieldCodec<Vec3> {
    static std::string TypeName() { return "Vec3"; }
    static void Read(const JsonValue& json, Vec3& out, const FieldReader& reader);
    static JsonValue Write(const Vec3& value);
};

template <>
struct FieldCodec<Color> {
    static std::string TypeName() { return "Color"; }
    static void Read(const JsonValue& json, Color& out, const FieldReader& reader);
    static JsonValue Write(const Color& value);
};

template <>
struct FieldCodec<Curve> {
    static std::string TypeName() { return "Curve"; }
    static void Read(const JsonValue& json, Curve& out, const FieldReader& reader);
    static JsonValue Write(const Curve& value);
};

template <>
struct FieldCodec<Gradient> {
    static std::string TypeName() { return "Gradient"; }
    static void Read(const JsonValue& json, Gradient& out, const FieldReader& reader);
    static JsonValue Write(const Gradient& value);
};

template <typename U, typename A>
struct FieldCodec<std::vector<U, A>> {
    static std::string TypeName() { return "list of " + FieldCodec<U>::TypeName(); }

    static void Read(const JsonValue& json, std::vector<U, A>& out, const FieldReader& reader) {
        if (!json.is_array()) {
            reader.Error("expected a list, got " + content_detail::Describe(json));
            return;
        }
        // Elements are read in place: references resolved later point into them.
        out.clear();
        out.resize(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            if constexpr (std::is_same_v<U, bool>) {
                bool b = false;
                FieldCodec<bool>::Read(json[i], b, reader.Index(i));
                out[i] = b;
            } else {
                FieldCodec<U>::Read(json[i], out[i], reader.Index(i));
            }
        }
    }

    static JsonValue Write(const std::vector<U, A>& value) {
        JsonValue array = JsonValue::array();
        for (const auto& element : value) array.push_back(FieldCodec<U>::Write(static_cast<const U&>(element)));
        return array;
    }
};

template <typename T>
struct FieldCodec<Ref<T>> {
    static_assert(std::is_same_v<T, GameObject> || std::is_base_of_v<Component, T>,
                  "Ref fields point at a GameObject or a component");

    static std::string TypeName() {
        if constexpr (std::is_same_v<T, GameObject>) return "Ref<GameObject>";
        else return "Ref<" + content_detail::RegisteredName(typeid(T)) + ">";
    }

    static void Read(const JsonValue& json, Ref<T>& out, const FieldReader& reader) {
        if (json.is_null()) {
            out.Reset();
            return;
        }
        if (!json.is_string()) {
            reader.Error("expected an object path, got " + content_detail::Describe(json));
            return;
        }
        std::string path = json.get<std::string>();
        Ref<T>* target = &out;
        reader.Defer([target, path, reader] {
            GameObject* object = content_detail::ObjectForField(path, reader);
            if (!object) return;
            if constexpr (std::is_same_v<T, GameObject>) {
                target->Reset(object);
            } else if (T* c = object->GetComponent<T>()) {
                target->Reset(c);
            } else {
                reader.Error("object \"" + path + "\" has no " + content_detail::RegisteredName(typeid(T)));
            }
        });
    }

    static JsonValue Write(const Ref<T>&) { return JsonValue(); }
};

template <typename T>
struct FieldCodec<std::shared_ptr<T>> {
    using Asset = std::remove_const_t<T>;

    static std::string TypeName() { return content_detail::AssetTypeName(typeid(Asset)); }

    static void Read(const JsonValue& json, std::shared_ptr<T>& out, const FieldReader& reader) {
        if (json.is_null()) {
            out.reset();
            return;
        }
        if (!json.is_string()) {
            reader.Error("expected an asset path, got " + content_detail::Describe(json));
            return;
        }
        out = std::static_pointer_cast<Asset>(
            content_detail::AssetForField(typeid(Asset), json.get_ref<const std::string&>(), reader));
    }

    static JsonValue Write(const std::shared_ptr<T>&) { return JsonValue(); }
};

} // namespace engine
