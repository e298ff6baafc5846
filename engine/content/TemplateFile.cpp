/*
 * Reads template files into documents and builds object trees from them. A document keeps the
 * parsed JSON, so each placement or run-time copy walks it again without reading the file. Build
 * has an ObjectBuilder create the tree and then resolves the references inside it. Templates
 * placed within a template come back through Build, each with its own session.
 */
#include "engine/content/TemplateFile.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/FileSession.hpp"
#include "engine/content/ObjectBuilder.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

#include <fstream>
#include <sstream>

namespace engine {

void TemplateFile::RegisterAssetTypes() {
    Assets::Register<TemplateDocument>(
        "Template", {kExtension}, [](const AssetSource& source, std::string& error) {
            return Read(source.file, source.path, source.displayName, error);
        });
    Assets::Register<Template>("Template", {kExtension}, [](const AssetSource& source, std::string& error) {
        // Goes through the asset system for the document; the lambda below shares ownership of it,
        // so it lives as long as the Template can make copies.
        std::shared_ptr<TemplateDocument> document = Assets::TryLoad<TemplateDocument>(source.path, error);
        if (!document) return std::shared_ptr<Template>();
        // A copy made at run time logs its faults; they were checked before.
        return std::make_shared<Template>(document->name, [document](GameObject* parent) {
            BuildContext context;
            return Build(*document, parent, context);
        });
    });
}

std::shared_ptr<TemplateDocument> TemplateFile::Read(const std::filesystem::path& file, std::string path,
                                                     std::string shownName, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = shownName + ": cannot read the file";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto document = std::make_shared<TemplateDocument>();
    try {
        document->root = ParseJson(text.str());
    } catch (const JsonError& e) {
        error = shownName + ": " + e.what();
        return nullptr;
    }
    if (!document->root.is_object()) {
        error = shownName + ": a template file holds one object {...}";
        return nullptr;
    }
    // Removes the whole double extension: "Start_01.template.json" has 22 characters, and taking
    // off 14 leaves "Start_01".
    std::string stem = file.filename().string();
    if (stem.size() > std::string(kExtension).size()) stem.resize(stem.size() - std::string(kExtension).size());
    const JsonValue& name = document->root.contains("name") ? document->root["name"] : JsonValue();
    document->name = name.is_string() ? name.get<std::string>() : stem;
    document->path = std::move(path);
    document->file = std::move(shownName);
    return document;
}

GameObject* TemplateFile::Build(const TemplateDocument& document, GameObject* parent, BuildContext& context) {
    // Pushed before building, so a placement of this same path further down is caught by
    // ObjectBuilder.
    context.templateStack.push_back(document.path);
    FileSession session(document.file, context);
    GameObject* root = nullptr;
    {
        ConstructionScope scope;
        ObjectBuilder builder(session);
        root = builder.Build(document.root, FieldReader(session, ""), parent, document.name);
        // References are resolved while the construction scope is still open and the tree is
        // complete. The root must be set first, as their paths start from it.
        if (root) {
            session.SetTemplateRoot(root);
            session.ResolveDeferred();
        }
    }
    context.templateStack.pop_back();
    return root;
}

} // namespace engine
