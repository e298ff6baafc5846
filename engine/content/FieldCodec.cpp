/*
 * Turns JSON values into the engine's vectors, colours, curves and gradients, and looks up the
 * assets and objects that fields name by path. Each Read picks a branch by the JSON's shape,
 * checks record keys itself, then hands the numbers or the record to the util readers. Results are
 * gathered in a local and copied to the field only once the whole value has been read, so a faulty
 * value leaves the field as it was. Faults go to the load session through the FieldReader instead
 * of being thrown to the caller.
 */
#include "engine/content/FieldCodec.hpp"

#include "engine/content/Assets.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace engine {

namespace content_detail {

// Numbers and strings are quoted with their value, as in: number 2.5. Anything else gives only its
// type name, so a large array or object is not dumped into the message.
std::string Describe(const JsonValue& value) {
    if (value.is_number()) return "number " + value.dump();
    if (value.is_string()) return "string " + value.dump();
    return value.type_name();
}

// Joins the path inside the value to the reader's own path. With the reader at "curve", an inner
// path "keys[1].time" becomes "curve.keys[1].time", while an inner "[1]" is appended without a dot
// to give "curve[1]".
void ReportJsonError(const FieldReader& reader, const JsonError& error) {
    const std::string& inner = error.Path();
    if (inner.empty()) {
        reader.Error(error.Reason());
        return;
    }
    std::string path = reader.Path();
    if (!path.empty() && inner.front() != '[') path += ".";
    reader.Session().Report(path + inner, error.Reason());
}

// A null result does not by itself mean a fault: it is also what a validating load gets for an
// asset that exists. The shared_ptr codec casts the result statically to its asset type, so the
// type passed here must be that same type.
std::shared_ptr<void> AssetForField(std::type_index type, const std::string& path, const FieldReader& reader) {
    if (!Assets::IsValidPath(path)) {
        reader.Error("invalid asset path \"" + path + "\"");
        return nullptr;
    }
    if (!Assets::IsRegistered(type)) {
        reader.Error("no asset type " + AssetTypeName(type) + " is registered (for \"" + path + "\")");
        return nullptr;
    }
    if (reader.ValidateOnly()) {
        if (!Assets::ExistsAny(type, path)) reader.Error("no " + AssetTypeName(type) + " asset \"" + path + "\"");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<void> asset = Assets::LoadAny(type, path, &error);
    if (!asset) reader.Error(error);
    return asset;
}

// Called from the step the Ref codec defers, because the search needs the file's objects to be
// built already. A null return has been reported here, so the caller just stops.
GameObject* ObjectForField(const std::string& path, const FieldReader& reader) {
    std::string error;
    GameObject* object = reader.Session().FindObject(path, error);
    if (!object) reader.Error(error);
    return object;
}

} // namespace content_detail

namespace {

// Reads the numbers of a JSON array of `min`..`max` elements into out[0..].
bool ReadNumbers(const JsonValue& json, std::size_t min, std::size_t max, float* out, const FieldReader& reader,
                 const char* what) {
    // This bound also protects `out`, which callers size to `max` elements.
    if (json.size() < min || json.size() > max) {
        reader.Error(std::string("expected ") + what + ", got an array of " + std::to_string(json.size()));
        return false;
    }
    // Reading goes on after a bad element so that one pass reports each of them. `out` may then be
    // partly filled, which is why callers use it only when the result is true.
    bool ok = true;
    for (std::size_t i = 0; i < json.size(); ++i) {
        try {
            ReadJsonValue(json[i], out[i]);
        } catch (const JsonError& e) {
            content_detail::ReportJsonError(reader.Index(i), e);
            ok = false;
        }
    }
    return ok;
}

// The util readers ignore keys they do not know; in content a misspelt key
// would then vanish silently, so each is reported. True when all are known.
bool CheckKeys(const JsonValue& json, std::initializer_list<std::string_view> allowed, const FieldReader& reader,
               const char* what) {
    if (!json.is_object()) return true; // the reader reports the wrong type
    bool ok = true;
    for (auto it = json.begin(); it != json.end(); ++it) {
        if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
        reader.Field(it.key()).Error("unknown field \"" + it.key() + "\" of " + what);
        ok = false;
    }
    return ok;
}

// Checks every object of the array json[key] against `allowed`.
bool CheckListKeys(const JsonValue& json, const char* key, std::initializer_list<std::string_view> allowed,
                   const FieldReader& reader, const char* what) {
    // A missing list or a wrong type counts as passed here; judging the shape is left to the
    // reader that runs afterwards.
    if (!json.is_object() || !json.contains(key) || !json[key].is_array()) return true;
    bool ok = true;
    const JsonValue& list = json[key];
    // CheckKeys stands to the left of `&& ok` so that it still runs after an earlier element has
    // failed; swapped, only the first faulty element would be reported.
    for (std::size_t i = 0; i < list.size(); ++i)
        ok = CheckKeys(list[i], allowed, reader.Field(key).Index(i), what) && ok;
    return ok;
}

// Reads the record form ({"x":..}) with the util readers.
template <typename T>
void ReadRecordForm(const JsonValue& json, T& out, const FieldReader& reader) {
    try {
        // Starts from a new T rather than from the current `out`, so a failure midway cannot leave
        // a mix of old and new members.
        T value{};
        ReadJsonValue(json, value);
        out = value;
    } catch (const JsonError& e) {
        content_detail::ReportJsonError(reader, e);
    }
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    // The cast matters: std::tolower is undefined for negative values, which a plain char can hold
    // for non-ASCII text.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// "#ff8000" gives 255/255, 128/255 and 0/255, about (1, 0.502, 0), and alpha stays at its preset
// 1. The length test comes first, so with 7 or 9 characters each pair of digits read below lies
// inside the text.
bool ParseHexColor(const std::string& text, Color& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text[0] != '#') return false;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        int hi = HexDigit(text[1 + i * 2]), lo = HexDigit(text[2 + i * 2]);
        if (hi < 0 || lo < 0) return false;
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    out = Color(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

JsonValue Numbers(std::initializer_list<float> values) {
    JsonValue array = JsonValue::array();
    for (float v : values) array.push_back(ToJsonValue(v));
    return array;
}

} // namespace

void FieldCodec<Vec2>::Read(const JsonValue& json, Vec2& out, const FieldReader& reader) {
    if (json.is_object()) {
        // An unknown key stops the read, even when the other keys are good.
        if (CheckKeys(json, {"x", "y"}, reader, "Vec2")) ReadRecordForm(json, out, reader);
        return;
    }
    if (!json.is_array()) return reader.Error("expected [x, y], got " + content_detail::Describe(json));
    float v[2] = {};
    if (ReadNumbers(json, 2, 2, v, reader, "[x, y]")) out = Vec2(v[0], v[1]);
}

JsonValue FieldCodec<Vec2>::Write(const Vec2& value) { return Numbers({value.x, value.y}); }

void FieldCodec<Vec3>::Read(const JsonValue& json, Vec3& out, const FieldReader& reader) {
    if (json.is_object()) {
        if (CheckKeys(json, {"x", "y", "z"}, reader, "Vec3")) ReadRecordForm(json, out, reader);
        return;
    }
    if (!json.is_array()) return reader.Error("expected [x, y, z], got " + content_detail::Describe(json));
    // Zeroed so that a two-element array leaves z at 0: [4, 2] reads as (4, 2, 0).
    float v[3] = {};
    if (ReadNumbers(json, 2, 3, v, reader, "[x, y] or [x, y, z]")) out = Vec3(v[0], v[1], v[2]);
}

JsonValue FieldCodec<Vec3>::Write(const Vec3& value) { return Numbers({value.x, value.y, value.z}); }

void FieldCodec<Color>::Read(const JsonValue& json, Color& out, const FieldReader& reader) {
    if (json.is_object()) {
        if (CheckKeys(json, {"r", "g", "b", "a"}, reader, "Color")) ReadRecordForm(json, out, reader);
        return;
    }
    if (json.is_string()) {
        if (!ParseHexColor(json.get<std::string>(), out))
            reader.Error("expected a colour \"#rrggbb\" or \"#rrggbbaa\", got " + content_detail::Describe(json));
        return;
    }
    if (!json.is_array())
        return reader.Error("expected a colour [r, g, b, a], got " + content_detail::Describe(json));
    // Alpha is preset to 1, so [1, 0, 0] is an opaque red.
    float v[4] = {1, 1, 1, 1};
    if (ReadNumbers(json, 3, 4, v, reader, "[r, g, b] or [r, g, b, a]")) out = Color(v[0], v[1], v[2], v[3]);
}

JsonValue FieldCodec<Color>::Write(const Color& value) { return Numbers({value.r, value.g, value.b, value.a}); }

void FieldCodec<Curve>::Read(const JsonValue& json, Curve& out, const FieldReader& reader) {
    bool ok = CheckKeys(json, {"keys"}, reader, "Curve");
    // The list check is written before `&& ok` so that faults in the keys are reported along with
    // those of the curve itself.
    ok = CheckListKeys(json, "keys", {"time", "value", "inTangent", "outTangent"}, reader, "Keyframe") && ok;
    if (ok) ReadRecordForm(json, out, reader);
}

JsonValue FieldCodec<Curve>::Write(const Curve& value) { return ToJsonValue(value); }

void FieldCodec<Gradient>::Read(const JsonValue& json, Gradient& out, const FieldReader& reader) {
    bool ok = CheckKeys(json, {"mode", "colorKeys", "alphaKeys"}, reader, "Gradient");
    ok = CheckListKeys(json, "colorKeys", {"color", "time"}, reader, "GradientColorKey") && ok;
    ok = CheckListKeys(json, "alphaKeys", {"alpha", "time"}, reader, "GradientAlphaKey") && ok;
    // CheckListKeys looks only at the keys of each list element, so the colour record nested one
    // level deeper is checked here. A stray "alpha" in the second one is reported at
    // "colorKeys[1].color.alpha", below the field's own path.
    if (json.is_object() && json.contains("colorKeys") && json["colorKeys"].is_array()) {
        const JsonValue& keys = json["colorKeys"];
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].is_object() && keys[i].contains("color"))
                ok = CheckKeys(keys[i]["color"], {"r", "g", "b", "a"},
                               reader.Field("colorKeys").Index(i).Field("color"), "Color") && ok;
    }
    if (ok) ReadRecordForm(json, out, reader);
}

JsonValue FieldCodec<Gradient>::Write(const Gradient& value) { return ToJsonValue(value); }

} // namespace engine
