/*
 * Turns scene, template and asset record files into objects or into a list of the faults in them.
 * BuildSceneFile builds into the active scene and leaves the objects there; Inspect picks the kind
 * from the file name, builds temporarily, shows the roots to a visitor and destroys them again.
 * Asset records take a separate path that builds no objects. Read and parse failures become
 * entries in the returned list. ListContentFiles finds the files, and RegisterContentScenes ties
 * scene files to names the engine can load.
 */
#include "engine/content/ContentLoader.hpp"

#include "engine/content/Assets.hpp"
#include "engine/content/ComponentRegistry.hpp"
#include "engine/content/FileSession.hpp"
#include "engine/content/ObjectBuilder.hpp"
#include "engine/content/TemplateFile.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

// These are compared as whole endings, because the path library would see only ".json" as the
// extension.
constexpr std::string_view kSceneExtension = ".scene.json";
constexpr std::string_view kTemplateExtension = ".template.json";
constexpr std::string_view kAssetExtension = ".asset.json";
constexpr std::string_view kBadMarker = ".bad.json";

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size check comes first, since the subtraction would wrap around for a text shorter than
    // the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// A fixture of faults ("Broken.scene.bad.json") is read as the kind it names.
std::string KindName(std::string name) {
    // "Broken.scene.bad.json" loses ".bad.json" and gains ".json", which gives
    // "Broken.scene.json".
    if (EndsWith(name, kBadMarker)) name = name.substr(0, name.size() - kBadMarker.size()) + ".json";
    return name;
}

// On failure `error` says why and `out` keeps its old value, since it is assigned only once the
// whole text has parsed.
bool ReadJsonFile(const std::filesystem::path& file, JsonValue& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read the file";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    try {
        out = ParseJson(text.str());
    } catch (const JsonError& e) {
        error = e.what();
        return false;
    }
    return true;
}

// Builds a scene file's objects into the active scene; returns its roots.
std::vector<GameObject*> BuildScene(const std::filesystem::path& contentDir, const std::string& relativePath,
                                    BuildContext& context) {
    // Faults reported through the session are collected in the caller's context, so an empty
    // result alone does not tell why nothing was built.
    FileSession session(ContentLoader::DisplayName(contentDir, relativePath), context);
    JsonValue json;
    std::string error;
    if (!ReadJsonFile(contentDir / relativePath, json, error)) {
        session.Report("", error);
        return {};
    }
    if (!json.is_object() || !json.contains("objects")) {
        session.Report("", "a scene file holds {\"objects\": [...]}");
        return {};
    }
    FieldReader at(session, "");
    // An unknown key is reported but does not stop the build, unlike a missing or wrongly typed
    // "objects".
    for (auto it = json.begin(); it != json.end(); ++it)
        if (it.key() != "objects") at.Field(it.key()).Error("unknown key \"" + it.key() + "\" of a scene");
    const JsonValue& objects = json["objects"];
    FieldReader list = at.Field("objects");
    if (!objects.is_array()) {
        list.Error("expected a list of objects, got " + std::string(objects.type_name()));
        return {};
    }
    std::vector<GameObject*> roots;
    // Holds back waking until the function returns, so the deferred steps below have run before an
    // object built here can wake.
    ConstructionScope scope;
    ObjectBuilder builder(session);
    // An object that fails to build is left out and the rest are still built. Paths use the index
    // in the file, so a fault in the fourth object reads objects[3] even if an earlier one failed.
    for (std::size_t i = 0; i < objects.size(); ++i) {
        if (GameObject* root = builder.Build(objects[i], list.Index(i), nullptr, "GameObject")) {
            roots.push_back(root);
            session.AddSceneRoot(root);
        }
    }
    // Runs after the loop, when each root has been handed to the session, so a step deferred by
    // the first object can depend on the last.
    session.ResolveDeferred();
    return roots;
}

// A session for checking an asset record file: no scene objects.
class RecordCheckSession : public LoadSession {
public:
    // Keeps a reference to the caller's list, which must outlive the session.
    RecordCheckSession(std::string file, std::vector<ContentError>& errors) : file_(std::move(file)), errors_(errors) {}
    void Report(const std::string& path, const std::string& message) override {
        errors_.push_back(ContentError{file_, path, message});
    }
    // Steps wait here until ValidateRecord calls RunDeferred, after the whole record has been
    // read.
    void Defer(std::function<void()> step) override { deferred_.push_back(std::move(step)); }
    // Any object reference in a record ends here as an error, since there is no scene to search.
    GameObject* FindObject(const std::string& objectPath, std::string& error) override {
        error = "an asset record cannot refer to the object \"" + objectPath + "\"";
        return nullptr;
    }
    bool ValidateOnly() const override { return true; }
    void RunDeferred() {
        for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    }

private:
    std::string file_;
    std::vector<ContentError>& errors_;
    std::vector<std::function<void()>> deferred_;
};

std::vector<ContentError> ValidateRecord(const std::filesystem::path& contentDir, const std::string& relativePath) {
    std::vector<ContentError> errors;
    std::string shown = ContentLoader::DisplayName(contentDir, relativePath);
    RecordCheckSession session(shown, errors);
    JsonValue json;
    std::string error;
    if (!ReadJsonFile(contentDir / relativePath, json, error)) {
        session.Report("", error);
        return errors;
    }
    if (!json.is_object() || !json.contains("type") || !json["type"].is_string()) {
        session.Report("", "an asset record holds {\"type\": \"<record type>\", ...}");
        return errors;
    }
    std::string typeName = json["type"].get<std::string>();
    const RecordInfo* info = ComponentRegistry::Instance().FindRecord(std::string_view(typeName));
    // The registry also knows components and inline records. Requiring the asset name of the type
    // to equal the given one lets only asset record types through.
    if (!info || Assets::TypeName(info->type) != typeName) {
        session.Report("type", "unknown asset record type \"" + typeName + "\"");
        return errors;
    }
    // The parse above served only to find the type; the reading of the fields starts again from
    // the path and reports into the session.
    Assets::ReadRecordFile(info->type, contentDir / relativePath, session);
    // Must come before the return, or faults found by deferred steps would be missing from the
    // list.
    session.RunDeferred();
    return errors;
}

} // namespace

std::string ContentLoader::DisplayName(const std::filesystem::path& contentDir, const std::string& relativePath) {
    std::filesystem::path dir = contentDir.lexically_normal();
    // A trailing slash leaves an empty last part: "build/content/" becomes "build/content", whose
    // last part is "content". With "scenes/Main.scene.json" the result is
    // "content/scenes/Main.scene.json", with forward slashes on every platform.
    if (dir.filename().empty()) dir = dir.parent_path();
    return (dir.filename() / relativePath).generic_string();
}

// A fault does not undo the build: objects made despite it stay in the active scene. The default
// context loads assets and logs each fault as well as returning it.
std::vector<ContentError> ContentLoader::BuildSceneFile(const std::filesystem::path& contentDir,
                                                        const std::string& relativePath) {
    BuildContext context;
    BuildScene(contentDir, relativePath, context);
    return context.errors;
}

std::vector<ContentError> ContentLoader::Validate(const std::filesystem::path& contentDir,
                                                  const std::string& relativePath) {
    // The empty visitor is what makes Inspect look assets up without loading them.
    return Inspect(contentDir, relativePath, {});
}

std::vector<ContentError> ContentLoader::Inspect(const std::filesystem::path& contentDir, const std::string& relativePath,
                                                 const std::function<void(const std::vector<GameObject*>&)>& visit) {
    std::string kind = KindName(std::filesystem::path(relativePath).filename().string());
    // Returns before any engine or object is made, so the visitor is not called for asset records.
    if (EndsWith(kind, kAssetExtension)) return ValidateRecord(contentDir, relativePath);
    bool isScene = EndsWith(kind, kSceneExtension);
    if (!isScene && !EndsWith(kind, kTemplateExtension))
        return {ContentError{DisplayName(contentDir, relativePath), "",
                             "not a content file (.scene.json, .template.json or .asset.json)"}};

    // Building needs an engine; a check made outside one gets its own.
    std::unique_ptr<Engine> scratch;
    // Declared before the scope and the objects' list, so a temporary engine is destroyed after
    // everything that was built in it.
    if (!Engine::TryInstance()) scratch = std::make_unique<Engine>();
    BuildContext context;
    // A visitor reads the assets too, so it sees which asset fields are set.
    context.validateOnly = !visit;
    // The faults reach the caller through the returned list instead.
    context.logErrors = false;
    {
        // Freed inside the scope, so nothing built here ever wakes.
        ConstructionScope scope;
        std::vector<GameObject*> roots;
        if (isScene) {
            roots = BuildScene(contentDir, relativePath, context);
        } else {
            std::string error;
            // Taken from the cleaned name, so fixtures work too: "props/Lamp.template.json" and
            // "props/Lamp.template.bad.json" both give the content path "props/Lamp".
            std::string stem = kind.substr(0, kind.size() - kTemplateExtension.size());
            std::string contentPath = (std::filesystem::path(relativePath).parent_path() / stem).generic_string();
            auto document = TemplateFile::Read(contentDir / relativePath, contentPath,
                                               DisplayName(contentDir, relativePath), error);
            if (!document) {
                context.errors.push_back(ContentError{DisplayName(contentDir, relativePath), "", error});
            } else if (GameObject* root = TemplateFile::Build(*document, nullptr, context)) {
                roots.push_back(root);
            }
        }
        // Called even when nothing could be built, with an empty list. The pointers are valid only
        // during the call, as the roots are destroyed right after it.
        if (visit) visit(roots);
        for (GameObject* root : roots) DestroyImmediate(root);
    }
    return context.errors;
}

// A missing directory gives an empty list, and an error partway ends the walk with the files found
// so far. Fixtures ending in ".bad.json" match none of the three endings and are left out. The
// returned paths are relative to contentDir, as Validate and Inspect expect.
std::vector<std::string> ContentLoader::ListContentFiles(const std::filesystem::path& contentDir) {
    std::vector<std::string> files;
    std::error_code ec;
    if (!std::filesystem::is_directory(contentDir, ec)) return files;
    for (auto it = std::filesystem::recursive_directory_iterator(contentDir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (ec) break;
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (EndsWith(name, kSceneExtension) || EndsWith(name, kTemplateExtension) || EndsWith(name, kAssetExtension))
            files.push_back(it->path().lexically_relative(contentDir).generic_string());
    }
    // The file system gives no fixed order, so sorting keeps the list the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::string> RegisterContentScenes(const std::filesystem::path& contentDir) {
    std::vector<std::string> names;
    std::error_code ec;
    std::filesystem::path dir = contentDir / "scenes";
    if (!std::filesystem::is_directory(dir, ec)) return names;
    std::vector<std::filesystem::path> files;
    // Looks only at the top level of "scenes"; files in folders below it get no scene name.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && EndsWith(entry.path().filename().string(), kSceneExtension))
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    Engine& engine = Engine::Instance();
    for (const auto& file : files) {
        std::string fileName = file.filename().string();
        // "Main.scene.json" is registered as "Main".
        std::string name = fileName.substr(0, fileName.size() - kSceneExtension.size());
        std::string relative = "scenes/" + fileName;
        // Both paths are captured by copy, because the function runs after this loop has ended. It
        // reads the file anew on each run, and its returned faults are dropped here, having
        // already gone to the log.
        engine.RegisterScene(name, [contentDir, relative](Scene&) { ContentLoader::BuildSceneFile(contentDir, relative); });
        names.push_back(name);
    }
    return names;
}

} // namespace engine
