#pragma once
// Layout passes over a UI subtree: every active RectTransform brought in step
// with its parent (RectTransform::Sync), parents before children.

namespace engine {

class GameObject;

class UILayout {
public:
    /// Lays out `root` and everything active under it.
    static void LayoutTree(GameObject& root);
};

} // namespace engine
