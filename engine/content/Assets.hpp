#pragma once
// The asset registry: every asset type registers a loader, and assets are then
// loaded by path, relative to the assets folder or the content folder and
// without extension ("Sprites/frog_green", "Customization/Trails/trail_basic").
// Loads are cached by path; a missing asset gives null and logs an error
// naming the path. Paths are checked against a strict pattern (letters,
// digits, '_', '-', '.', ' ' in segments split by '/'; no "..", no leading '/')
// so a name that came from another player can never reach outside the folders.
//
// Asset types:
//   Assets::Register<Sprite>("Sprite", {".png"}, loader);  // loader(source, error) -> shared_ptr<Sprite>
// or from a .cpp at global scope (applied on first use):
//   DAYLILY_ASSET_TYPE(engine::Sprite, "Sprite", &LoadSprite, ".png")   // extensions last, tried in order
// Asset records, data files made by designers, are JSON files named
// "<name>.asset.json" holding {"type": "PlayerSprite", <fields>...}, read with
// the same field mechanism as components:
//   DAYLILY_ASSET_RECORD(game::PlayerSprite) {
//       d.Field("Id", &game::PlayerSprite::Id);
//       d.Field("idle", &game::PlayerSprite::idle);   // std::shared_ptr<const Sprite>
//   }
// Templates ("templates/segments/Start_01" -> content/templates/segments/
// Start_01.template.json) are the asset type engine::Template, registered by
// the content loader itself.
//
// Linking: like components, registrations in a .cpp only count when that
// object file is linked (see ComponentRegistry.hpp). Main thread only.

#include "engine/content/ComponentRegistry.hpp"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

/// Where an asset is being loaded from.
struct AssetSource {
    std::string path;           // "Sprites/frog_green"
    std::filesystem::path file; // the file found, with its extension
    std::string displayName;    // for messages: "assets/Sprites/frog_green.png"
};

class Assets {
public:
    /// Fills `error` and returns null when the file cannot be used.
    template <typename T>
    using Loader = std::function<std::shared_ptr<T>(const AssetSource& source, std::string& error)>;

    /// Registers an asset type: its name (for messages and record files), the
    /// file extensions tried in order (".png", ".template.json"), its loader.
    template <typename T>
    static void Register(std::string typeName, std::vector<std::string> extensions, Loader<T> loader) {
        RegisterType(typeid(T), std::move(typeName), std::move(extensions),
                     [loader = std::move(loader)](const AssetSource& s, std::string& e) -> std::shared_ptr<void> {
                         return loader(s, e);
                     });
    }
    /// Registers a record type (registered in the ComponentRegistry) as an
    /// asset stored in "<name>.asset.json" files whose "type" is `typeName`.
    template <typename T>
    static void RegisterRecord(std::string typeName) {
        RegisterRecordType(typeid(T), std::move(typeName));
    }

    /// The folders searched, in order: the assets folder, then the content
    /// folder. Until set (or after SetRoots({}, {})) they are Paths::AssetsDir()
    /// and Paths::ContentDir(). Clears the cache.
    static void SetRoots(std::filesystem::path assetsDir, std::filesystem::path contentDir);
    static std::filesystem::path AssetsDir();
    static std::filesystem::path ContentDir();

    /// The asset at `path`, loaded once and cached; null (and an error in the
    /// log naming the path) when there is none.
    template <typename T>
    static std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path, nullptr));
    }
    /// As Load, but the reason goes to `error` instead of the log.
    template <typename T>
    static std::shared_ptr<T> TryLoad(std::string_view path, std::string& error) {
        return std::static_pointer_cast<T>(LoadAny(typeid(T), path, &error));
    }
    /// Whether `path` names an asset of this type, without loading its data
    /// (a record file's "type" is checked).
    template <typename T>
    static bool Exists(std::string_view path) {
        return ExistsAny(typeid(T), path);
    }
    /// The paths of the assets of this type directly in `folder`, sorted.
    template <typename T>
    static std::vector<std::string> List(std::string_view folder) {
        return ListAny(typeid(T), folder);
    }
    /// Every asset of this type directly in `folder`, in the order of List.
    template <typename T>
    static std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<T>> out;
        for (const auto& path : List<T>(folder))
            if (auto asset = Load<T>(path)) out.push_back(std::move(asset));
        return out;
    }

    static bool IsValidPath(std::string_view path);
    static bool IsRegistered(std::type_index type);
    /// The registered name of an asset type ("Sprite"); empty when unregistered.
    static std::string TypeName(std::type_index type);
    /// Forgets every loaded asset (tests; a content reload).
    static void ClearCache();

    /// Reads an asset record file's fields into a new record of the registered
    /// type, reporting every fault to `session` (used by Load and by content checks).
    static std::shared_ptr<void> ReadRecordFile(std::type_index type, const std::filesystem::path& file,
                                                LoadSession& session);

    /// Used by DAYLILY_ASSET_TYPE / DAYLILY_ASSET_RECORD: applied on first use.
    static void AddPending(std::function<void()> registration);

    // The same operations by type, for code that only has a type_index (field readers).
    /// `error` null: a fault is logged; else it is written there.
    static std::shared_ptr<void> LoadAny(std::type_index type, std::string_view path, std::string* error);
    static bool ExistsAny(std::type_index type, std::string_view path);
    static std::vector<std::string> ListAny(std::type_index type, std::string_view folder);

private:
    using AnyLoader = std::function<std::shared_ptr<void>(const AssetSource&, std::string&)>;
    static void RegisterType(std::type_index type, std::string typeName, std::vector<std::string> extensions,
                             AnyLoader loader);
    static void RegisterRecordType(std::type_index type, std::string typeName);
};

template <typename T>
struct AssetTypeRegistrar {
    AssetTypeRegistrar(std::string typeName, std::vector<std::string> extensions, Assets::Loader<T> loader) {
        Assets::AddPending([typeName = std::move(typeName), extensions = std::move(extensions),
                            loader = std::move(loader)] { Assets::Register<T>(typeName, extensions, loader); });
    }
};

template <typename T>
struct AssetRecordRegistrar {
    explicit AssetRecordRegistrar(std::string typeName) {
        Assets::AddPending([typeName = std::move(typeName)] { Assets::RegisterRecord<T>(typeName); });
    }
};

} // namespace engine

#define DAYLILY_ASSET_TYPE(Type, TypeName, LoaderFn, ...)                                               \
    static const ::engine::AssetTypeRegistrar<Type> DAYLILY_CONTENT_CONCAT(daylilyAssetRegistrar,        \
                                                                           __COUNTER__){                 \
        TypeName, std::vector<std::string>{__VA_ARGS__}, ::engine::Assets::Loader<Type>(LoaderFn)};

/// An asset record: the record's fields (the body, as DAYLILY_RECORD) and its
/// asset type, both under the class's unqualified name.
#define DAYLILY_ASSET_RECORD(Type)                                                                       \
    static const ::engine::AssetRecordRegistrar<Type> DAYLILY_CONTENT_CONCAT(daylilyAssetRecordRegistrar, \
                                                                             __COUNTER__){               \
        ::engine::content_detail::UnqualifiedName(#Type)};                                               \
    DAYLILY_RECORD(Type)
