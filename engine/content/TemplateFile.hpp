#pragma once
// Template files as assets: "templates/segments/Start_01" names
// templates/segments/Start_01.template.json in the content folder. Two asset
// types share the file: engine::Template (what TemplateRef fields hold and
// Instantiate copies) and TemplateDocument (what a file that places the
// template builds from, so the placement's faults reach that file's check).

#include "engine/content/BuildContext.hpp"
#include "engine/content/TemplateDocument.hpp"

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class GameObject;

class TemplateFile {
public:
    static constexpr const char* kExtension = ".template.json";

    /// Registers the asset types Template and TemplateDocument (done by Assets itself).
    static void RegisterAssetTypes();

    /// Reads and parses a template file; null with `error` when it cannot be used.
    static std::shared_ptr<TemplateDocument> Read(const std::filesystem::path& file, std::string path,
                                                  std::string shownName, std::string& error);

    /// Builds the template's tree under `parent` inside a construction scope,
    /// its own references resolved from its root; returns the root (null when
    /// the file holds no object).
    static GameObject* Build(const TemplateDocument& document, GameObject* parent, BuildContext& context);
};

} // namespace engine
