#pragma once
// The active root canvases of the loaded scenes, in scene order (the active
// scene's, then the process-lifetime scene's, depth first): the canvases the
// interface lays out, draws and casts the pointer into. Found once and kept
// until the object tree changes in a way that can change them (UISystem says
// so: a canvas comes, goes or is switched, or an object holding canvases is
// switched, moved or destroyed). A canvas that joins the list is marked for
// layout: it was not laid out while it was not a root.

#include <vector>

namespace engine {

class Canvas;

class RootCanvasList {
public:
    /// The list, found again first if something changed since.
    const std::vector<Canvas*>& Get();
    void Invalidate() { valid_ = false; }
    bool Contains(const Canvas* canvas);

    /// The root canvases as they are now, found from the engine's canvases.
    static void Find(std::vector<Canvas*>& out);

private:
    std::vector<Canvas*> list_;
    bool valid_ = false;
};

} // namespace engine
