#pragma once
// A template file as read: its content path, its name in messages, the name
// of its root (and so of the template), and the root object's JSON.

#include "engine/util/Json.hpp"

#include <string>

namespace engine {

struct TemplateDocument {
    std::string path; // "templates/segments/Start_01"
    std::string file; // "content/templates/segments/Start_01.template.json"
    std::string name; // the root's "name", else the file's name ("Start_01")
    JsonValue root;
};

} // namespace engine
