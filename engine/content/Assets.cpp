/*
 * Loads assets by type and extensionless path, and caches what it loads. Registrations wait in a
 * queue until State() applies them, which the lookups call first; all of them share the one
 * AssetsState. LoadAny is the centre: it checks the path, tries the cache, refuses a cycle, has
 * FindFile search the folders, runs the type's loader and stores the result. For records the
 * loader is a closure around ReadRecordFile, which fills a new record from JSON through the
 * component registry's field reader.
 */
#include "engine/content/Assets.hpp"

#include "engine/content/ContentLoader.hpp"
#include "engine/content/TemplateFile.hpp"
#include "engine/core/Log.hpp"
#include "engine/util/Paths.hpp"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace engine {

namespace {

constexpr const char* kRecordExtension = ".asset.json";

// What is known of one registered asset type. The extensions are tried in the order given, so an
// earlier one wins when two files share a stem.
struct AssetType {
    std::string name;
    std::vector<std::string> extensions;
    std::function<std::shared_ptr<void>(const AssetSource&, std::string&)> loader;
    // Every record type shares one extension, so for these FindFile and ListAny must open the file
    // and compare its "type" to tell them apart.
    bool isRecord = false;
};

struct AssetsState {
    std::filesystem::path assetsDir;
    std::filesystem::path contentDir;
    std::map<std::type_index, AssetType> types;
    // Keyed by type as well as path, so one path can hold an asset of each type. The entries own
    // their assets, which stay in memory until the cache is cleared, even when nobody else uses
    // them.
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> cache;
    // Assets being loaded now: a record that (through others) names itself.
    std::set<std::pair<std::type_index, std::string>> loading;
    std::vector<std::function<void()>> pending;
    bool builtInsRegistered = false;
};

// A function-local static is built on first use, so registrars running during static
// initialisation can reach it whatever the order of the .cpp files. Unlike State(), it applies
// nothing.
AssetsState& Raw() {
    static AssetsState state;
    return state;
}

// The state with every queued registration applied.
AssetsState& State() {
    AssetsState& s = Raw();
    if (!s.builtInsRegistered) {
        // Set before the call, so that a nested State() does not register the built-in types
        // again.
        s.builtInsRegistered = true;
        TemplateFile::RegisterAssetTypes();
    }
    while (!s.pending.empty()) {
        // The batch is moved out before it runs, because a registration may queue another; that
        // one lands in the emptied list and the outer loop picks it up.
        auto batch = std::move(s.pending);
        s.pending.clear();
        for (auto& registration : batch) registration();
    }
    return s;
}

bool EndsWith(const std::string& text, const std::string& suffix) {
    // The size test comes first, as the subtraction would wrap round for a text shorter than the
    // suffix.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::filesystem::path AssetsRoot(const AssetsState& s) {
    // The defaults apply only while both folders are unset. If just one was set, the other stays
    // empty and Roots leaves it out.
    return s.assetsDir.empty() && s.contentDir.empty() ? Paths::AssetsDir() : s.assetsDir;
}
std::filesystem::path ContentRoot(const AssetsState& s) {
    return s.assetsDir.empty() && s.contentDir.empty() ? Paths::ContentDir() : s.contentDir;
}

std::vector<std::filesystem::path> Roots(const AssetsState& s) {
    std::vector<std::filesystem::path> roots;
    std::filesystem::path assets = AssetsRoot(s), content = ContentRoot(s);
    if (!assets.empty()) roots.push_back(assets);
    // When both settings name the same folder it is searched once.
    if (!content.empty() && content != assets) roots.push_back(content);
    return roots;
}

// Session for reading a record file: no scene objects to refer to.
class RecordSession : public LoadSession {
public:
    RecordSession(std::string file, bool validateOnly) : file_(std::move(file)), validateOnly_(validateOnly) {}
    void Report(const std::string& path, const std::string& message) override {
        errors.push_back(ContentError{file_, path, message});
    }
    void Defer(std::function<void()> step) override { deferred_.push_back(std::move(step)); }
    // Gives every object reference in a record an error, since a record is read outside any scene.
    GameObject* FindObject(const std::string& objectPath, std::string& error) override {
        error = "an asset record cannot refer to the object \"" + objectPath + "\"";
        return nullptr;
    }
    bool ValidateOnly() const override { return validateOnly_; }
    void RunDeferred() {
        for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
        deferred_.clear();
    }
    std::vector<ContentError> errors;

private:
    std::string file_;
    bool validateOnly_;
    std::vector<std::function<void()>> deferred_;
};

// False means the file could not be opened; an empty file gives true and empty text, which then
// fails as JSON. Binary mode keeps the bytes free of newline translation.
bool ReadText(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::ostringstream text;
    text << in.rdbuf();
    out = text.str();
    return true;
}

// The "type" of a record file; empty when it has none or is not JSON.
std::string RecordFileType(const std::filesystem::path& file) {
    std::string text;
    if (!ReadText(file, text)) return {};
    try {
        JsonValue json = ParseJson(text);
        if (json.is_object() && json.contains("type") && json["type"].is_string()) return json["type"].get<std::string>();
    } catch (const JsonError&) {
    }
    return {};
}

struct Found {
    std::filesystem::path file;
    std::filesystem::path root;
    std::string extension;
};

// The first file for `path` among the roots and extensions; for a record
// type, only a file whose "type" matches. `otherType` gets the type of a
// record file found for another type (for the message).
std::optional<Found> FindFile(const AssetsState& s, const AssetType& type, const std::string& path,
                              std::string* otherType) {
    // Folders are the outer loop: with extensions .png and .jpg, both are tried in the assets
    // folder before the content folder is looked at.
    for (const auto& root : Roots(s)) {
        for (const auto& ext : type.extensions) {
            // The extension is appended as text because a name may contain dots: "v1.2" becomes
            // "v1.2.png", where replacing the extension would lose the ".2".
            std::filesystem::path file = root / (path + ext);
            std::error_code ec;
            if (!std::filesystem::is_regular_file(file, ec)) continue;
            if (type.isRecord) {
                std::string actual = RecordFileType(file);
                if (actual != type.name) {
                    // Only the first mismatch is kept for the message, and the search goes on, as
                    // a later folder may hold a record of the right type.
                    if (otherType && otherType->empty()) *otherType = actual.empty() ? "no type" : actual;
                    continue;
                }
            }
            return Found{file, root, ext};
        }
    }
    return std::nullopt;
}

std::string Relative(const std::filesystem::path& root, const std::filesystem::path& file) {
    // Works on the text of the paths without touching the disk, and gives '/' separators on every
    // platform.
    return file.lexically_relative(root).generic_string();
}

} // namespace

// Uses Raw() because this runs during static initialisation, when applying the queue would be too
// early; the registration waits for the next State() call.
void Assets::AddPending(std::function<void()> registration) { Raw().pending.push_back(std::move(registration)); }

void Assets::RegisterType(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                          AnyLoader loader) {
    AssetsState& s = Raw();
    // The first registration wins, so the loader already in use is never swapped for another.
    if (s.types.count(type)) {
        Log::Error("Asset type \"{0}\" is registered twice; the second registration is ignored", typeName);
        return;
    }
    s.types.emplace(type, AssetType{std::move(typeName), std::move(extensions), std::move(loader), false});
}

void Assets::RegisterRecordType(std::type_index type, std::string typeName) {
    AssetsState& s = Raw();
    if (s.types.count(type)) {
        Log::Error("Asset type \"{0}\" is registered twice; the second registration is ignored", typeName);
        return;
    }
    AssetType entry;
    entry.name = std::move(typeName);
    entry.extensions = {kRecordExtension};
    entry.isRecord = true;
    // Runs at load time, not at registration, so the record's fields need to be in the
    // ComponentRegistry only by the first load.
    entry.loader = [type](const AssetSource& source, std::string& error) -> std::shared_ptr<void> {
        RecordSession session(source.displayName, false);
        std::shared_ptr<void> record = ReadRecordFile(type, source.file, session);
        // Faults inside a record are its own; the record is still usable with defaults.
        for (const auto& e : session.errors) Log::Error(e.ToString());
        // A null record means the file as a whole was refused, and the first fault becomes the
        // reason LoadAny reports.
        if (!record && !session.errors.empty()) error = session.errors.front().ToString();
        return record;
    };
    s.types.emplace(type, std::move(entry));
}

void Assets::SetRoots(std::filesystem::path assetsDir, std::filesystem::path contentDir) {
    AssetsState& s = State();
    s.assetsDir = std::move(assetsDir);
    s.contentDir = std::move(contentDir);
    // A cached path could name a different file under the new folders. Assets that callers still
    // hold stay alive through their own pointers.
    s.cache.clear();
}

std::filesystem::path Assets::AssetsDir() { return AssetsRoot(State()); }
std::filesystem::path Assets::ContentDir() { return ContentRoot(State()); }

void Assets::ClearCache() { State().cache.clear(); }

bool Assets::IsRegistered(std::type_index type) { return State().types.count(type) > 0; }

std::string Assets::TypeName(std::type_index type) {
    const AssetsState& s = State();
    auto it = s.types.find(type);
    return it == s.types.end() ? std::string() : it->second.name;
}

bool Assets::IsValidPath(std::string_view path) {
    if (path.empty() || path.size() > 256) return false;
    std::size_t start = 0;
    // `<=` lets a trailing '/' show up as an empty segment: for "a/" the second round starts at 2,
    // equal to the size, and is refused. For "a" the start becomes 2, past the size of 1, and the
    // loop ends.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        // No empty segment (leading, trailing or doubled '/'), nothing hidden or
        // relative ("." or ".."), and only plain characters.
        if (segment.empty() || segment.front() == '.' || segment.front() == ' ' || segment.back() == ' ') return false;
        for (char c : segment) {
            // The list leaves out '\\' and ':', so Windows separators and drive names are refused
            // along with all non-ASCII bytes.
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '-' || c == '.' || c == ' ' || c == '(' || c == ')';
            if (!plain) return false;
        }
        start = end + 1;
    }
    return true;
}

std::shared_ptr<void> Assets::LoadAny(std::type_index type, std::string_view pathView, std::string* error) {
    AssetsState& s = State();
    std::string path(pathView);
    auto fail = [&](const std::string& message) -> std::shared_ptr<void> {
        if (error) *error = message;
        else Log::Error(message);
        return nullptr;
    };
    if (!IsValidPath(path)) return fail("invalid asset path \"" + path + "\"");
    auto typeIt = s.types.find(type);
    if (typeIt == s.types.end()) return fail("no asset type is registered for \"" + path + "\"");
    const AssetType& assetType = typeIt->second;

    auto key = std::make_pair(type, path);
    if (auto hit = s.cache.find(key); hit != s.cache.end()) return hit->second;
    // If record A names B and B names A, the inner request for A finds its key here and gets null
    // instead of recursing without end. The cache cannot catch this, as A is stored only after its
    // loader returns.
    if (s.loading.count(key)) return fail(assetType.name + " asset \"" + path + "\" refers to itself");

    std::string otherType;
    auto found = FindFile(s, assetType, path, &otherType);
    if (!found) {
        std::string message = "no " + assetType.name + " asset \"" + path + "\"";
        if (!otherType.empty()) message += " (the record there is " + otherType + ")";
        return fail(message);
    }
    AssetSource source{path, found->file, ContentLoader::DisplayName(found->root, Relative(found->root, found->file))};
    s.loading.insert(key);
    std::string loadError;
    std::shared_ptr<void> asset;
    // A loader may throw instead of filling its error; catching it here lets the key still leave
    // `loading`, without which every later load of this path would be called a cycle.
    try {
        asset = assetType.loader(source, loadError);
    } catch (const std::exception& e) {
        loadError = e.what();
    }
    // The loader may have loaded others: look the state up again.
    AssetsState& after = Raw();
    after.loading.erase(key);
    if (!asset) return fail(loadError.empty() ? source.displayName + ": could not be loaded" : loadError);
    // Only successes are stored, so a failed path is searched again on the next request and can
    // succeed once the file is there.
    after.cache[key] = asset;
    return asset;
}

bool Assets::ExistsAny(std::type_index type, std::string_view path) {
    AssetsState& s = State();
    if (!IsValidPath(path)) return false;
    auto typeIt = s.types.find(type);
    if (typeIt == s.types.end()) return false;
    // A cached asset counts as existing without a look at the disk. Otherwise finding the file is
    // enough, so true does not promise that its loader will accept it.
    if (s.cache.count({type, std::string(path)})) return true;
    return FindFile(s, typeIt->second, std::string(path), nullptr).has_value();
}

std::vector<std::string> Assets::ListAny(std::type_index type, std::string_view folderView) {
    AssetsState& s = State();
    // Trailing slashes are dropped because IsValidPath would refuse them; an empty folder then
    // means the roots themselves.
    std::string folder(folderView);
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    auto typeIt = s.types.find(type);
    if (typeIt == s.types.end() || (!folder.empty() && !IsValidPath(folder))) return {};
    const AssetType& assetType = typeIt->second;
    // The set sorts the result and merges a path present in both folders into one entry.
    std::set<std::string> paths;
    for (const auto& root : Roots(s)) {
        std::error_code ec;
        std::filesystem::path dir = folder.empty() ? root : root / folder;
        if (!std::filesystem::is_directory(dir, ec)) continue;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
            if (!entry.is_regular_file(ec)) continue;
            std::string name = entry.path().filename().string();
            for (const auto& ext : assetType.extensions) {
                // A file named just ".png" has no stem and so no asset path.
                if (!EndsWith(name, ext) || name.size() == ext.size()) continue;
                std::string stem = name.substr(0, name.size() - ext.size());
                std::string path = folder.empty() ? stem : folder + "/" + stem;
                // Names that LoadAny would refuse are left out, so a listed path has passed the
                // same check.
                if (!IsValidPath(path)) break;
                if (assetType.isRecord && RecordFileType(entry.path()) != assetType.name) break;
                paths.insert(path);
                break;
            }
        }
    }
    return {paths.begin(), paths.end()};
}

// Returns null when the file, its JSON, its registration or its "type" is at fault. A fault in a
// single field is only reported to the session, and the record still comes back.
std::shared_ptr<void> Assets::ReadRecordFile(std::type_index type, const std::filesystem::path& file,
                                             LoadSession& session) {
    std::string text;
    if (!ReadText(file, text)) {
        session.Report("", "cannot read the file");
        return nullptr;
    }
    JsonValue json;
    try {
        json = ParseJson(text);
    } catch (const JsonError& e) {
        session.Report("", e.what());
        return nullptr;
    }
    if (!json.is_object()) {
        session.Report("", "expected an asset record {\"type\": ...}");
        return nullptr;
    }
    const ComponentRegistry& registry = ComponentRegistry::Instance();
    const RecordInfo* info = registry.FindRecord(type);
    std::string typeName = TypeName(type);
    auto typeIt = State().types.find(type);
    // The type must be known twice: to the ComponentRegistry for its fields and a way to create
    // it, and here as a record type.
    if (!info || typeIt == State().types.end() || !typeIt->second.isRecord || !info->create) {
        session.Report("", "the type " + (typeName.empty() ? std::string("?") : typeName) +
                               " is not registered as an asset record");
        return nullptr;
    }
    if (!json.contains("type") || !json["type"].is_string()) {
        session.Report("type", "an asset record needs \"type\": \"" + typeName + "\"");
        return nullptr;
    }
    if (json["type"].get<std::string>() != typeName) {
        session.Report("type", "expected \"" + typeName + "\", got \"" + json["type"].get<std::string>() + "\"");
        return nullptr;
    }
    std::shared_ptr<void> record = info->create();
    FieldReader reader(session, "");
    registry.ReadFields(*info, record.get(), json, reader, {"type"});
    // A RecordSession's steps run now, while `record` is held. With any other session they are
    // left to its owner, who must keep the record alive until then, since steps may hold addresses
    // inside it.
    if (auto* s = dynamic_cast<RecordSession*>(&session)) s->RunDeferred();
    return record;
}

} // namespace engine
