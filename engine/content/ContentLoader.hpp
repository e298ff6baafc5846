#pragma once
// Scene and template files: content as data.
//
// FILES (JSON; paths relative to the content folder)
//   scenes/<Name>.scene.json            {"objects": [<object>, ...]}      scene "<Name>"
//   templates/**/<Name>.template.json   <object>                          the template's root
//   **/<name>.asset.json                {"type": "PlayerSprite", ...}     an asset record (Assets.hpp)
//   *.bad.json                          never loaded by the content checks (fixtures of faults)
//
// <object>:
//   {"name": "Player", "tag": "Player", "layer": 0, "active": true,
//    "position": [0, 1, 0], "rotation": 0, "scale": [1, 1, 1],    // local to the parent; rotation in degrees
//    "components": [{"type": "PlayerMovement", "maxForce": 500, "staticGameCamera": "Cameras/StaticCamera"}],
//    "children": [<object>, ...]}
// Every key is optional ("name" defaults to "GameObject", a template's root to
// the file's name); a field not given keeps the value of a new component.
//
// A placed template (in a scene or in another template):
//   {"template": "templates/segments/Start_01", "name": "Start", "position": [4, 0],
//    "overrides": [{"path": "Variants/B", "active": false},
//                  {"path": "Platform", "component": "MovingPlatform", "speed": 2}]}
// builds the template's tree there (named after the template unless "name" is
// given; no "(Clone)": that is for copies made at run time by Instantiate).
// "name", "tag", "layer", "active", "position", "rotation", "scale" set its root;
// each override names an object by path within the template ("." or absent:
// the root) and sets "active" and/or fields of its component of type
// "component" (the first one, when there are several).
//
// OBJECT REFERENCES (Ref<GameObject>, Ref<T> fields) are paths of names
// within the file, resolved after the whole file is built:
//   in a scene, from the scene's root objects: "Cameras/StaticCamera";
//   in a template, from the template's root: "ENDPOINT" is a child of the
//   root, "." is the root itself.
// Paths go down into placed templates ("Start/ENDPOINT"); an override's
// references are paths of the file that writes it. A path that names no
// object, or more than one, is an error; so is an object without the
// component the field wants.
//
// ERRORS name the file and the JSON path:
//   content/scenes/Main.scene.json: objects[3].components[0].staticGameCamera: no object "Cameras/Nope"
// A real load logs each one and carries on without the faulty value (an
// unknown component is left out, a bad field keeps its default).
//
// Loading builds everything inside a ConstructionScope: every field is set
// and every reference resolved before the first Awake.

#include "engine/content/ContentError.hpp"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class ContentLoader {
public:
    /// Builds the objects of a scene file (path relative to `contentDir`) into
    /// the active scene of the running engine; returns the faults (also logged).
    static std::vector<ContentError> BuildSceneFile(const std::filesystem::path& contentDir,
                                                    const std::string& relativePath);

    /// Every fault of one content file (a scene, a template or an asset record),
    /// without keeping anything: the file is built in a construction scope
    /// (in a scratch engine when none runs) and freed before anything wakes.
    /// Templates and assets it names are found through Assets' folders.
    /// Call it between frames (objects are created and freed at once).
    static std::vector<ContentError> Validate(const std::filesystem::path& contentDir,
                                              const std::string& relativePath);
    /// Validate, with a look at what was built before it is freed: `visit`
    /// gets the file's root objects (a template's one root) with every field
    /// read, its assets loaded and every reference resolved, before anything
    /// wakes. An asset record file has no objects: it is only validated.
    static std::vector<ContentError> Inspect(const std::filesystem::path& contentDir, const std::string& relativePath,
                                             const std::function<void(const std::vector<GameObject*>&)>& visit);

    /// The content files below `contentDir` that the checks load (scenes,
    /// templates, asset records; not *.bad.json), relative and sorted.
    static std::vector<std::string> ListContentFiles(const std::filesystem::path& contentDir);

    /// How a file is named in messages: "content/scenes/Main.scene.json".
    static std::string DisplayName(const std::filesystem::path& contentDir, const std::string& relativePath);
};

/// Registers every "scenes/<Name>.scene.json" below `contentDir` with the
/// running engine as scene "<Name>" (Engine::RegisterScene); the file is read
/// each time the scene loads. Call Assets::SetRoots first: templates and
/// assets the scenes name are found there. Returns the names registered.
std::vector<std::string> RegisterContentScenes(const std::filesystem::path& contentDir);

} // namespace engine
