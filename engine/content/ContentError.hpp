#pragma once
// One fault found while loading a content file: the file, where in it (a JSON
// path such as "objects[3].components[0].staticGameCamera") and what is wrong.

#include <string>

namespace engine {

struct ContentError {
    std::string file;    // as shown to the designer, e.g. "content/scenes/Main.scene.json"
    std::string path;    // JSON path within the file; empty for the whole file
    std::string message; // e.g. "no object \"Cameras/Nope\""

    /// "content/scenes/Main.scene.json: objects[3].components[0].staticGameCamera: no object \"Cameras/Nope\""
    std::string ToString() const {
        std::string s = file;
        if (!path.empty()) s += ": " + path;
        return s + ": " + message;
    }
    bool operator==(const ContentError&) const = default;
};

} // namespace engine
