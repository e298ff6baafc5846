/*
 * Wraps the JSON library for parsing and writing text, and builds the error messages that the
 * templates in the header throw. Library parse errors are turned into JsonError here.
 */
#include "engine/util/Json.hpp"

#include <charconv>

namespace engine {

namespace {
// nlohmann prefixes its messages with "[json.exception.parse_error.101] "; the
// rest is the readable part.
std::string WithoutLibraryPrefix(const char* what) {
    std::string_view text(what);
    if (!text.empty() && text.front() == '[') {
        auto end = text.find("] ");
        if (end != std::string_view::npos) text.remove_prefix(end + 2);
    }
    return std::string(text);
}

std::string Describe(const JsonValue& value) {
    // Only numbers are quoted by value; for other kinds the type name keeps the message short.
    if (value.is_number()) return "number " + value.dump();
    return value.type_name();
}
} // namespace

JsonValue ParseJson(std::string_view text) {
    try {
        return JsonValue::parse(text.begin(), text.end());
    } catch (const nlohmann::json::exception& e) {
        throw JsonError("malformed JSON: " + WithoutLibraryPrefix(e.what()));
    }
}

std::string DumpJson(const JsonValue& value, bool indented) {
    // An indent of -1 means a single line, and false leaves non-ASCII characters unescaped.
    return value.dump(indented ? 4 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

double ShortestFloatAsDouble(float value) {
    char buffer[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same float.
    // Widening 0.1f directly would give about 0.10000000149, but going through the text "0.1"
    // gives the double 0.1.
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = static_cast<double>(value);
    if (written.ec == std::errc()) {
        double parsed = 0.0;
        auto read = std::from_chars(buffer, written.ptr, parsed);
        // Reading the decimal as a double and then narrowing could in principle
        // round differently from reading it as a float; keep the exact value then.
        if (read.ec == std::errc() && static_cast<float>(parsed) == value) d = parsed;
    }
    return d;
}

namespace json_detail {

// Declared noreturn, so it must throw on every path; callers go on to read the value without a
// further check.
void ThrowWrongType(const JsonValue& value, const char* expected) {
    throw JsonError(std::string("expected ") + expected + ", got " + Describe(value));
}

void ThrowOutOfRange(const JsonValue& value, const char* target) {
    throw JsonError("number " + value.dump() + " is out of range for " + target);
}

void RequireObject(const JsonValue& value, const char* typeName) {
    if (!value.is_object()) {
        throw JsonError(std::string("expected an object (") + typeName + "), got " + Describe(value));
    }
}

} // namespace json_detail

std::string ListToJson(const std::vector<std::string>& list) {
    return DumpJson(ToJsonValue(list));
}

std::vector<std::string> JsonToList(std::string_view text) {
    std::vector<std::string> list;
    // The list is filled only after every element has proved to be a string.
    ReadJsonValue(ParseJson(text), list);
    return list;
}

} // namespace engine
