#pragma once
// Layout passes over a UI subtree: first sizes, children before parents
// (ContentSizeFitter), then places, parents before children (layout groups
// place their children; every active RectTransform is brought in step with
// its parent, RectTransform::Sync).

namespace engine {

class GameObject;

class UILayout {
public:
    /// Lays out `root` and everything active under it.
    static void LayoutTree(GameObject& root);
};

} // namespace engine
