#pragma once
// What a field reader may ask of the file being loaded: report a fault, run a
// step after the whole file is built (object references), and find an object
// by its path within the file. The scene and template loaders and the asset
// record loader implement it.

#include <functional>
#include <string>

namespace engine {

class GameObject;

class LoadSession {
public:
    virtual ~LoadSession() = default;

    /// Records a fault at a JSON path of the file being loaded.
    virtual void Report(const std::string& path, const std::string& message) = 0;
    /// Runs `step` once every object of the file exists (before any wakes).
    virtual void Defer(std::function<void()> step) = 0;
    /// The object at `objectPath` within the file, or null with `error` set
    /// ("no object \"A/B\"", or why object paths mean nothing here).
    virtual GameObject* FindObject(const std::string& objectPath, std::string& error) = 0;
    /// True while checking a file: assets are looked up, not loaded.
    virtual bool ValidateOnly() const = 0;
};

} // namespace engine
