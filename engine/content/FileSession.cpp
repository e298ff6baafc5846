/*
 * Collects the faults of one content file's load, holds back the steps that need the finished
 * tree, and turns '/'-separated paths into objects. Faults go to the build context, which is held
 * by reference, so they outlast the session. Paths start from the template root when one is set,
 * otherwise from the scene roots, so the loader must hand those over before it runs the deferred
 * steps.
 */
#include "engine/content/FileSession.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void FileSession::Report(const std::string& path, const std::string& message) {
    ContentError error{file_, path, message};
    // Logged before the push, since the move leaves the error without its contents.
    if (context_.logErrors) Log::Error(error.ToString());
    context_.errors.push_back(std::move(error));
}

void FileSession::ResolveDeferred() {
    // Index loop: a step may defer another.
    for (std::size_t i = 0; i < deferred_.size(); ++i) deferred_[i]();
    deferred_.clear();
}

GameObject* FileSession::FindObject(const std::string& objectPath, std::string& error) {
    if (objectPath.empty()) {
        error = "empty object path";
        return nullptr;
    }
    // A template path starts below the root, so the root's own name is not part of it.
    if (templateRoot_) {
        if (objectPath == ".") return templateRoot_;
        std::vector<GameObject*> children;
        for (const auto& c : templateRoot_->children()) children.push_back(c.get());
        return FindBelow(children, objectPath, objectPath, error);
    }
    return FindBelow(sceneRoots_, objectPath, objectPath, error);
}

GameObject* FileSession::FindBelow(const std::vector<GameObject*>& roots, std::string_view path,
                                   const std::string& shownPath, std::string& error) {
    std::vector<GameObject*> candidates = roots;
    GameObject* current = nullptr;
    std::size_t start = 0;
    while (true) {
        std::size_t end = path.find('/', start);
        std::string_view name = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        GameObject* match = nullptr;
        int matches = 0;
        for (GameObject* o : candidates) {
            if (o && o->name() == name) {
                if (!match) match = o;
                ++matches;
            }
        }
        if (matches == 0) {
            error = "no object \"" + shownPath + "\"";
            return nullptr;
        }
        // Ambiguity is judged at each level before going deeper: with two roots named A, "A/B"
        // fails at A even if only one of them has a child B.
        if (matches > 1) {
            error = "object path \"" + shownPath + "\" is ambiguous: " + std::to_string(matches) +
                    " objects are named \"" + std::string(name) + "\"";
            return nullptr;
        }
        current = match;
        if (end == std::string_view::npos) return current;
        start = end + 1;
        candidates.clear();
        for (const auto& c : current->children()) candidates.push_back(c.get());
    }
}

} // namespace engine
