#pragma once
// Something other than a world renderer that adds draw commands each frame
// (the UI's canvases). Registered with the RenderSystem, it is asked after the
// cameras and world renderers are in the list, so world-space commands can use
// DrawList::AddWorldForEachCamera.

namespace engine {

class DrawList;

class DrawSource {
public:
    virtual ~DrawSource() = default;
    virtual void EmitDraws(DrawList& list) = 0;
    /// The frame's list is not built (nothing reads it): do what emitting
    /// would have done besides adding commands.
    virtual void OnDrawsSkipped() {}
};

} // namespace engine
