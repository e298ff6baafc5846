#pragma once
// A material: a shader name and named float, colour and vector properties,
// plus an optional main texture. The window knows two effects by property:
//   "_HueShift" (float 0..1): the texture's hue is rotated by that fraction of a turn;
//   "_MaskRadius" (float, world units) > 0: the object turns see-through inside
//   the circle of that radius around "_PlayerPosition" (vector, world), tinted
//   by "_MaskColor" (colour; its alpha is how much of the object stays).
// Materials are shared by pointer: a change to a shared material shows on every
// renderer using it; a renderer's material() makes it its own copy first.
//
// File form (assets/<path>.material.json):
//   {"shader": "Ghost/Mask", "texture": "Sprites/Particles/dust",
//    "floats": {"_MaskRadius": 0.5}, "colors": {"_MaskColor": [0, 0, 0, 0.5]},
//    "vectors": {"_PlayerPosition": [0, 0, 0, 0]}}

#include "engine/core/Color.hpp"
#include "engine/render/Vec4.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Material {
public:
    Material() = default;
    explicit Material(std::string name, std::string shader = "Sprites/Default")
        : name_(std::move(name)), shader_(std::move(shader)) {}

    /// Parses a material file's text; null with `error` set when it is not valid.
    static std::shared_ptr<Material> Parse(std::string_view json, std::string name, std::string& error);

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& shader() const { return shader_; }
    void SetShader(std::string shader) { shader_ = std::move(shader); }
    /// Asset path of the main texture ("" for none): particles and trails draw it.
    const std::string& mainTexture() const { return mainTexture_; }
    void SetMainTexture(std::string path) { mainTexture_ = std::move(path); }

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    float GetFloat(std::string_view property, float fallback = 0.0f) const;
    bool HasFloat(std::string_view property) const { return floats_.find(property) != floats_.end(); }

    void SetColor(const std::string& property, Color value) { colors_[property] = value; }
    Color GetColor(std::string_view property, Color fallback = Color::White()) const;
    bool HasColor(std::string_view property) const { return colors_.find(property) != colors_.end(); }

    void SetVector(const std::string& property, Vec4 value) { vectors_[property] = value; }
    Vec4 GetVector(std::string_view property, Vec4 fallback = {}) const;
    bool HasVector(std::string_view property) const { return vectors_.find(property) != vectors_.end(); }

    /// A separate copy, named "<name> (Instance)", as a renderer's own material.
    std::shared_ptr<Material> MakeInstance() const;

    const std::map<std::string, float, std::less<>>& floats() const { return floats_; }
    const std::map<std::string, Color, std::less<>>& colors() const { return colors_; }
    const std::map<std::string, Vec4, std::less<>>& vectors() const { return vectors_; }

private:
    std::string name_;
    std::string shader_ = "Sprites/Default";
    std::string mainTexture_;
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
    std::map<std::string, Vec4, std::less<>> vectors_;
};

} // namespace engine
