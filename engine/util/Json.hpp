#pragma once
// Records to and from JSON text, on nlohmann-json's ordered object, so the keys
// stand in declaration order.
//
//   struct Sample { int id = 0; float speed = 1.0f; std::vector<std::string> tags; };
//   DAYLILY_JSON_RECORD(Sample, id, speed, tags)      // in Sample's namespace
//   std::string text = engine::ToJson(sample);         // {"id":3,"speed":0.5,"tags":["a"]}
//   Sample back = engine::FromJson<Sample>(text);      // throws engine::JsonError
//
// Reading: a missing field keeps its default, an unknown field is ignored, a
// field of the wrong type (a string for an int, 2.5 for an int, 1e40 for a float,
// null for anything) is a JsonError naming the field's path.
// Writing: a float is written as the shortest decimal that reads back as the
// same float (0.1f is written 0.1), so records round-trip exactly; a NaN or an
// infinity cannot be written in JSON and is a JsonError rather than a silent null.
// Vec2, Vec3 and Color are records too: {"x":..,"y":..,"z":..}, {"r":..,"g":..,"b":..,"a":..}.

#include "engine/core/Color.hpp"
#include "engine/core/Vector.hpp"
#include "engine/util/JsonError.hpp"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

using JsonValue = nlohmann::ordered_json;

/// Parses JSON text; JsonError("malformed JSON: ...") when it is not JSON.
JsonValue ParseJson(std::string_view text);
/// Compact (no spaces or line breaks) or indented by 4 spaces. Invalid UTF-8 in
/// strings is replaced rather than thrown on, so any name can be written.
std::string DumpJson(const JsonValue& value, bool indented = false);

/// A float as the double whose shortest decimal text reads back as the same float.
double ShortestFloatAsDouble(float value);

/// A value that may not be known: the value as it stands, or null.
template <typename T>
JsonValue JsonOrNull(const std::optional<T>& value) {
    return value ? JsonValue(*value) : JsonValue(nullptr);
}

namespace json_detail {
template <typename T>
struct IsVector : std::false_type {};
template <typename U, typename A>
struct IsVector<std::vector<U, A>> : std::true_type {};

[[noreturn]] void ThrowWrongType(const JsonValue& value, const char* expected);
[[noreturn]] void ThrowOutOfRange(const JsonValue& value, const char* target);
void RequireObject(const JsonValue& value, const char* typeName);
} // namespace json_detail

/// One value to JSON with the rules above (floats shortest, vectors as arrays).
template <typename T>
JsonValue ToJsonValue(const T& value) {
    if constexpr (std::is_same_v<T, float>) {
        if (!std::isfinite(value)) throw JsonError("cannot write a non-finite number");
        return JsonValue(ShortestFloatAsDouble(value));
    } else if constexpr (std::is_same_v<T, double>) {
        if (!std::isfinite(value)) throw JsonError("cannot write a non-finite number");
        return JsonValue(value);
    } else if constexpr (json_detail::IsVector<T>::value) {
        JsonValue array = JsonValue::array();
        std::size_t i = 0;
        for (const auto& element : value) {
            try {
                array.push_back(ToJsonValue(static_cast<const typename T::value_type&>(element)));
            } catch (const JsonError& e) {
                throw e.AtIndex(i);
            }
            ++i;
        }
        return array;
    } else {
        return JsonValue(value);
    }
}

/// One value from JSON with the strict type rules above; throws JsonError.
template <typename T>
void ReadJsonValue(const JsonValue& json, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean()) json_detail::ThrowWrongType(json, "a boolean");
        out = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        if (json.is_number_unsigned()) {
            auto u = json.get<std::uint64_t>();
            if (!std::in_range<T>(u)) json_detail::ThrowOutOfRange(json, "this integer field");
            out = static_cast<T>(u);
        } else if (json.is_number_integer()) {
            auto s = json.get<std::int64_t>();
            if (!std::in_range<T>(s)) json_detail::ThrowOutOfRange(json, "this integer field");
            out = static_cast<T>(s);
        } else {
            json_detail::ThrowWrongType(json, "an integer");
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number()) json_detail::ThrowWrongType(json, "a number");
        double d = json.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            // Below FLT_MAX + half an ulp the value rounds to a finite float
            // (the shortest text of FLT_MAX itself reads back slightly above it).
            if (!(std::fabs(d) < 0x1.ffffffp127)) json_detail::ThrowOutOfRange(json, "a float");
        } else if (!std::isfinite(d)) {
            json_detail::ThrowOutOfRange(json, "a double");
        }
        out = static_cast<T>(d);
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!json.is_string()) json_detail::ThrowWrongType(json, "a string");
        out = json.get_ref<const std::string&>();
    } else if constexpr (json_detail::IsVector<T>::value) {
        if (!json.is_array()) json_detail::ThrowWrongType(json, "an array");
        T result;
        result.reserve(json.size());
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type element{};
            try {
                ReadJsonValue(json[i], element);
            } catch (const JsonError& e) {
                throw e.AtIndex(i);
            }
            result.push_back(std::move(element));
        }
        out = std::move(result);
    } else {
        // Records (through their from_json) and anything nlohmann knows.
        try {
            out = json.get<T>();
        } catch (const nlohmann::json::exception& e) {
            throw JsonError(e.what());
        }
    }
}

namespace json_detail {
/// Reads `record[name]` into `out` when present; a fault is reported under `name`.
template <typename T>
void ReadField(const JsonValue& record, const char* name, T& out) {
    auto it = record.find(name);
    if (it == record.end()) return;
    try {
        ReadJsonValue(*it, out);
    } catch (const JsonError& e) {
        throw e.InField(name);
    }
}
template <typename T>
void WriteField(JsonValue& record, const char* name, const T& value) {
    try {
        record[name] = ToJsonValue(value);
    } catch (const JsonError& e) {
        throw e.InField(name);
    }
}
} // namespace json_detail

/// A record as JSON text: compact, or indented by 4 spaces.
template <typename T>
std::string ToJson(const T& record, bool indented = false) {
    return DumpJson(ToJsonValue(record), indented);
}

/// A record from JSON text, starting from its default values; throws JsonError.
template <typename T>
T FromJson(std::string_view text) {
    T record{};
    ReadJsonValue(ParseJson(text), record);
    return record;
}

/// A list of strings as a compact JSON array: ["a","b"].
std::string ListToJson(const std::vector<std::string>& list);
/// A JSON array of strings back to a list; JsonError when the text is anything else.
std::vector<std::string> JsonToList(std::string_view text);

} // namespace engine

// For-each over macro arguments (up to 256), so a record lists its fields once.
#define DAYLILY_JSON_PARENS ()
#define DAYLILY_JSON_EXPAND(...) DAYLILY_JSON_EXPAND4(DAYLILY_JSON_EXPAND4(DAYLILY_JSON_EXPAND4(DAYLILY_JSON_EXPAND4(__VA_ARGS__))))
#define DAYLILY_JSON_EXPAND4(...) DAYLILY_JSON_EXPAND3(DAYLILY_JSON_EXPAND3(DAYLILY_JSON_EXPAND3(DAYLILY_JSON_EXPAND3(__VA_ARGS__))))
#define DAYLILY_JSON_EXPAND3(...) DAYLILY_JSON_EXPAND2(DAYLILY_JSON_EXPAND2(DAYLILY_JSON_EXPAND2(DAYLILY_JSON_EXPAND2(__VA_ARGS__))))
#define DAYLILY_JSON_EXPAND2(...) DAYLILY_JSON_EXPAND1(DAYLILY_JSON_EXPAND1(DAYLILY_JSON_EXPAND1(DAYLILY_JSON_EXPAND1(__VA_ARGS__))))
#define DAYLILY_JSON_EXPAND1(...) __VA_ARGS__
#define DAYLILY_JSON_FOR_EACH(macro, ...) __VA_OPT__(DAYLILY_JSON_EXPAND(DAYLILY_JSON_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define DAYLILY_JSON_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(DAYLILY_JSON_FOR_EACH_AGAIN DAYLILY_JSON_PARENS(macro, __VA_ARGS__))
#define DAYLILY_JSON_FOR_EACH_AGAIN() DAYLILY_JSON_FOR_EACH_STEP

#define DAYLILY_JSON_WRITE_FIELD(field) ::engine::json_detail::WriteField(daylilyJson, #field, daylilyRecord.field);
#define DAYLILY_JSON_READ_FIELD(field) ::engine::json_detail::ReadField(daylilyJson, #field, daylilyRecord.field);

/// Defines to_json and from_json for a record of public fields, written in the
/// order listed. Use it at namespace scope, in the record's own namespace.
#define DAYLILY_JSON_RECORD(Type, ...)                                                     \
    inline void to_json(::engine::JsonValue& daylilyJson, const Type& daylilyRecord) {     \
        daylilyJson = ::engine::JsonValue::object();                                       \
        DAYLILY_JSON_FOR_EACH(DAYLILY_JSON_WRITE_FIELD, __VA_ARGS__)                       \
    }                                                                                      \
    inline void from_json(const ::engine::JsonValue& daylilyJson, Type& daylilyRecord) {   \
        ::engine::json_detail::RequireObject(daylilyJson, #Type);                          \
        DAYLILY_JSON_FOR_EACH(DAYLILY_JSON_READ_FIELD, __VA_ARGS__)                        \
    }

namespace engine {
DAYLILY_JSON_RECORD(Vec2, x, y)
DAYLILY_JSON_RECORD(Vec3, x, y, z)
DAYLILY_JSON_RECORD(Color, r, g, b, a)
} // namespace engine
