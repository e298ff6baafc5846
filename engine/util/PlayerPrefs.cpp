/*
 * Keeps typed preferences in one in-memory map and loads or saves that map as a whole JSON file.
 * Setters and getters touch only the map, through Put and Find. Open reads the file, FromText
 * turns it into entries, and Save writes the text ToText makes of them. A file that is unusable as
 * a whole is moved aside, while a single bad entry is merely dropped. Open has to come before Save
 * for anything to reach the disk, and Close saves before it clears the store.
 */
#include "engine/util/PlayerPrefs.hpp"

#include "engine/core/Log.hpp"
#include "engine/util/AtomicFile.hpp"
#include "engine/util/Json.hpp"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <variant>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace {

using Value = std::variant<int32_t, float, std::string>;

struct Store {
    // The transparent std::less<> lets find take a string_view directly, without building a
    // std::string for each lookup.
    std::map<std::string, Value, std::less<>> entries;
    std::filesystem::path file;
    // Tells a store bound to a file from one that lives in memory only; Save and Close test this
    // flag, not the path.
    bool open = false;
};

Store& TheStore() {
    static Store store;
    return store;
}

// Gives null both for a missing key and for a key holding another type, which is how the getters
// fall back to their default in either case. The pointer refers into the map, so use it before the
// entry is changed or erased.
template <typename T>
const T* Find(std::string_view key) {
    auto& entries = TheStore().entries;
    auto it = entries.find(key);
    return it == entries.end() ? nullptr : std::get_if<T>(&it->second);
}

void Put(std::string_view key, Value value) {
    auto& entries = TheStore().entries;
    auto it = entries.find(key);
    if (it == entries.end()) {
        entries.emplace(std::string(key), std::move(value));
    } else {
        // Assigning the variant replaces the old type along with the value, so a key that held a
        // string can become an int.
        it->second = std::move(value);
    }
}

// Each value is written with its type name, since a bare JSON number would not tell an int from a
// float on loading. FromText must accept every type name written here.
std::string ToText(const Store& store) {
    JsonValue root = JsonValue::object();
    for (const auto& [key, value] : store.entries) {
        JsonValue entry = JsonValue::object();
        if (const auto* i = std::get_if<int32_t>(&value)) {
            entry["type"] = "int";
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["type"] = "float";
            entry["value"] = ToJsonValue(*f);
        } else {
            entry["type"] = "string";
            entry["value"] = std::get<std::string>(value);
        }
        root[key] = std::move(entry);
    }
    return DumpJson(root, true) + "\n";
}

// Throws JsonError when the text is not an object of preferences at all; an
// entry that is malformed or of the wrong type is left out alone, its reason
// added to `dropped`, so one bad value does not cost every other setting.
std::map<std::string, Value, std::less<>> FromText(const std::string& text, std::vector<std::string>& dropped) {
    JsonValue root = ParseJson(text);
    if (!root.is_object()) throw JsonError("expected an object of preferences, got " + std::string(root.type_name()));
    // Filled apart from the live store, so an exception leaves the store's own entries untouched.
    std::map<std::string, Value, std::less<>> entries;
    for (const auto& [key, entry] : root.items()) {
        try {
            json_detail::RequireObject(entry, "preference");
            std::string type;
            json_detail::ReadField(entry, "type", type);
            auto value = entry.find("value");
            if (value == entry.end()) throw JsonError("value", "missing");
            // The inner try only completes error paths. A reader that fails on the value itself
            // reports no path, so "value" is added; the unknown type error already carries "type"
            // and passes unchanged. The outer handler then puts the key in front, so an unknown
            // type under SoundOn is reported as "SoundOn.type: expected ...".
            try {
                if (type == "int") {
                    int32_t i = 0;
                    ReadJsonValue(*value, i);
                    entries.emplace(key, i);
                } else if (type == "float") {
                    float f = 0.0f;
                    ReadJsonValue(*value, f);
                    entries.emplace(key, f);
                } else if (type == "string") {
                    std::string s;
                    ReadJsonValue(*value, s);
                    entries.emplace(key, std::move(s));
                } else {
                    throw JsonError("type", "expected \"int\", \"float\" or \"string\", got \"" + type + "\"");
                }
            } catch (const JsonError& e) {
                if (!e.Path().empty()) throw;
                throw e.InField("value");
            }
        } catch (const JsonError& e) {
            dropped.push_back(e.InField(key).what());
        }
    }
    return entries;
}

void MoveAside(const std::filesystem::path& file, const std::string& reason) {
    std::filesystem::path aside = file;
    aside += ".corrupt";
    std::error_code ec;
    // An earlier ".corrupt" is removed first, since a rename cannot replace a folder with a file
    // or a folder that still has contents. Only the latest bad file is therefore kept. The rename
    // sets `ec` anew, so the test below reflects the rename alone.
    std::filesystem::remove_all(aside, ec);
    std::filesystem::rename(file, aside, ec);
    if (ec) {
        Log::Error("Device preferences file {0} is unreadable ({1}) and could not be moved aside ({2}); "
                   "starting with empty preferences",
                   file.string(), reason, ec.message());
    } else {
        Log::Error("Device preferences file {0} is unreadable ({1}); moved it to {2} and started with "
                   "empty preferences",
                   file.string(), reason, aside.string());
    }
}

} // namespace

void PlayerPrefs::SetInt(std::string_view key, int32_t value) { Put(key, value); }

int32_t PlayerPrefs::GetInt(std::string_view key, int32_t defaultValue) {
    const auto* v = Find<int32_t>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    // JSON has no notation for NaN or infinity, so such a value is refused here, before it can
    // reach ToText.
    if (!std::isfinite(value)) {
        Log::Error("Device preference \"{0}\" cannot hold {1}; it keeps its value", key, value);
        return;
    }
    Put(key, value);
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    const auto* v = Find<float>(key);
    return v ? *v : defaultValue;
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) { Put(key, std::string(value)); }

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    const auto* v = Find<std::string>(key);
    return v ? *v : std::string(defaultValue);
}

bool PlayerPrefs::HasKey(std::string_view key) { return TheStore().entries.find(key) != TheStore().entries.end(); }

void PlayerPrefs::DeleteKey(std::string_view key) {
    auto& entries = TheStore().entries;
    auto it = entries.find(key);
    // A missing key is left as a quiet no-op.
    if (it != entries.end()) entries.erase(it);
}

// Clears memory only; the file keeps its entries until the next Save or Close.
void PlayerPrefs::DeleteAll() { TheStore().entries.clear(); }

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    if (!store.open) return false;
    // An empty string from the writer means success; otherwise it is the reason, which goes to the
    // log.
    std::string error = WriteFileAtomically(store.file, ToText(store));
    if (!error.empty()) {
        Log::Error("Could not save device preferences to {0}: {1}", store.file.string(), error);
        return false;
    }
    return true;
}

bool PlayerPrefs::Open(const std::filesystem::path& filePath) {
    // Must run before the path is replaced, so that the old values are saved to the old file.
    if (TheStore().open) Close();
    Store& store = TheStore();
    store.entries.clear();
    store.file = filePath;
    // Set before loading, so even when Open returns false the store is bound to this path, and a
    // later Save creates a fresh file there.
    store.open = true;

    std::error_code ec;
    auto status = std::filesystem::status(filePath, ec);
    // Tested before `ec`, because a missing file can set the error code too and would otherwise be
    // treated as unreadable.
    if (status.type() == std::filesystem::file_type::not_found) return true; // first start
    if (ec) {
        MoveAside(filePath, ec.message());
        return false;
    }
    // A folder or a device under this name is moved aside as well, which frees the path for the
    // next Save.
    if (status.type() != std::filesystem::file_type::regular) {
        MoveAside(filePath, "not a regular file");
        return false;
    }
    std::ifstream in(filePath, std::ios::binary);
    std::string text;
    if (in) text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (!in.is_open() || in.bad()) {
        MoveAside(filePath, "cannot read it");
        return false;
    }
    std::vector<std::string> dropped;
    try {
        store.entries = FromText(text, dropped);
    } catch (const JsonError& e) {
        MoveAside(filePath, e.what());
        return false;
    }
    // Dropped entries do not make Open fail. They are absent from memory, so the next Save writes
    // the file without them.
    for (const std::string& reason : dropped)
        Log::Warning("Device preferences file {0}: dropped an unreadable entry ({1}); the others are kept",
                     filePath.string(), reason);
    return true;
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    // Saving comes first because Save needs the entries, the path and the open flag that are reset
    // below.
    if (store.open) Save();
    store.entries.clear();
    store.file.clear();
    store.open = false;
}

std::filesystem::path PlayerPrefs::FilePath() { return TheStore().file; }

} // namespace engine
