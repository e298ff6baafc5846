#pragma once
// The load of one content file within a build: its faults (named after the
// file), its deferred reference steps, and the objects its paths start from
// (a scene's roots, or a template's root).

#include "engine/content/BuildContext.hpp"
#include "engine/content/LoadSession.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class FileSession : public LoadSession {
public:
    FileSession(std::string file, BuildContext& context) : file_(std::move(file)), context_(context) {}

    void Report(const std::string& path, const std::string& message) override;
    void Defer(std::function<void()> step) override { deferred_.push_back(std::move(step)); }
    GameObject* FindObject(const std::string& objectPath, std::string& error) override;
    bool ValidateOnly() const override { return context_.validateOnly; }

    /// A root object of a scene file (paths start with its name).
    void AddSceneRoot(GameObject* root) { sceneRoots_.push_back(root); }
    /// The root of a template file (paths start below it; "." is the root).
    void SetTemplateRoot(GameObject* root) { templateRoot_ = root; }
    /// Runs the deferred steps (object references), in the order they were read.
    void ResolveDeferred();

    const std::string& File() const { return file_; }
    BuildContext& Context() { return context_; }

    /// The object at a '/'-separated path of names below `start` (a template
    /// root, or null for the given roots); null with `error` when none or ambiguous.
    static GameObject* FindBelow(const std::vector<GameObject*>& roots, std::string_view path,
                                 const std::string& shownPath, std::string& error);

private:
    std::string file_;
    BuildContext& context_;
    std::vector<std::function<void()>> deferred_;
    std::vector<GameObject*> sceneRoots_;
    GameObject* templateRoot_ = nullptr;
};

} // namespace engine
