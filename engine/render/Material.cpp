/*
 * Builds materials from JSON text and serves their named properties. Parse fills a new Material
 * key by key, while the helpers above it check each value and throw a JsonError naming the place.
 * Parse turns that exception into an error text and a null result, so the caller never receives a
 * half-filled material. The getters answer from one map per property type and return the caller's
 * fallback when the name is absent.
 */
#include "engine/render/Material.hpp"

#include "engine/render/AssetPath.hpp"
#include "engine/util/Json.hpp"

#include <cmath>

namespace engine {

namespace {

float Number(const JsonValue& v, const std::string& where) {
    if (!v.is_number()) throw JsonError(where, "expected a number");
    double d = v.get<double>();
    // The check runs on the double, before narrowing, so the float cast below cannot overflow.
    // Exactly 1e9 still passes.
    if (!std::isfinite(d) || std::fabs(d) > 1e9) throw JsonError(where, "number out of range");
    return static_cast<float>(d);
}

/// [a, b, c(, d)]: three or four numbers; a missing fourth is `w`.
Vec4 Four(const JsonValue& v, const std::string& where, float w) {
    if (!v.is_array() || v.size() < 3 || v.size() > 4) throw JsonError(where, "expected 3 or 4 numbers");
    // The index is added to the path so that an error points at the element, as in
    // "colors._MaskColor[1]".
    Vec4 out{Number(v[0], where + "[0]"), Number(v[1], where + "[1]"), Number(v[2], where + "[2]"), w};
    if (v.size() == 4) out.w = Number(v[3], where + "[3]");
    return out;
}

const JsonValue* Section(const JsonValue& root, const char* key) {
    auto it = root.find(key);
    // A missing section is allowed and gives null; a section that is present but not an object,
    // JSON null included, is an error.
    if (it == root.end()) return nullptr;
    if (!it->is_object()) throw JsonError(key, "expected an object of properties");
    return &*it;
}

} // namespace

std::shared_ptr<Material> Material::Parse(std::string_view json, std::string name, std::string& error) {
    // Keys absent from the file keep the defaults set here, such as the "Sprites/Default" shader.
    auto m = std::make_shared<Material>(std::move(name));
    try {
        JsonValue root = ParseJson(json);
        if (!root.is_object()) throw JsonError("expected an object");
        if (auto it = root.find("shader"); it != root.end()) {
            if (!it->is_string()) throw JsonError("shader", "expected a string");
            m->shader_ = it->get<std::string>();
        }
        if (auto it = root.find("texture"); it != root.end()) {
            if (!it->is_string()) throw JsonError("texture", "expected a string");
            std::string texture = it->get<std::string>();
            // An empty string means no texture, so it skips the path check.
            if (!texture.empty() && !AssetPath::IsValid(texture)) throw JsonError("texture", "not a valid asset path");
            m->mainTexture_ = texture;
        }
        if (const JsonValue* s = Section(root, "floats"))
            for (auto& [key, value] : s->items()) m->floats_[key] = Number(value, "floats." + key);
        if (const JsonValue* s = Section(root, "colors"))
            for (auto& [key, value] : s->items()) {
                // Three numbers make an opaque colour: [0, 0, 0] gets alpha 1. Vectors below get 0
                // as their fourth number instead.
                Vec4 c = Four(value, "colors." + key, 1.0f);
                m->colors_[key] = Color(c.x, c.y, c.z, c.w);
            }
        if (const JsonValue* s = Section(root, "vectors"))
            for (auto& [key, value] : s->items()) m->vectors_[key] = Four(value, "vectors." + key, 0.0f);
    } catch (const JsonError& e) {
        // `error` is written only on failure; after a success it still holds whatever the caller
        // had in it.
        error = e.what();
        return nullptr;
    }
    return m;
}

float Material::GetFloat(std::string_view property, float fallback) const {
    // The map's std::less<> comparator lets a string_view be looked up without building a
    // std::string.
    auto it = floats_.find(property);
    return it == floats_.end() ? fallback : it->second;
}

Color Material::GetColor(std::string_view property, Color fallback) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? fallback : it->second;
}

Vec4 Material::GetVector(std::string_view property, Vec4 fallback) const {
    auto it = vectors_.find(property);
    return it == vectors_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::MakeInstance() const {
    // The property maps are copied by value, so later changes to the copy do not reach the shared
    // original.
    auto copy = std::make_shared<Material>(*this);
    // The suffix is added each time: an instance of "Dust (Instance)" is named "Dust (Instance)
    // (Instance)".
    copy->name_ = name_ + " (Instance)";
    return copy;
}

} // namespace engine
