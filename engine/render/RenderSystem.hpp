#pragma once
// Builds the frame's DrawList. Add it once to the engine, headless or not:
//     engine.AddSystem(std::make_unique<engine::RenderSystem>());
// The list is emptied at the start of each frame (OnFrameBegin), so any system
// may add overlay commands during the frame. In OnRender it adds one camera
// pass per active, enabled camera (by depth, then creation order), then every
// active, enabled Renderer's commands once per camera whose culling mask holds
// the renderer's object layer, then asks each DrawSource. The window draws
// drawList() after the frame. A headless run that nothing paints builds it
// only in frames that ask for it (SetBuildEveryFrame(false), RequestDrawList).

#include "engine/core/EngineSystem.hpp"
#include "engine/render/DrawList.hpp"

#include <vector>

namespace engine {

class DrawSource;

class RenderSystem : public EngineSystem {
public:
    const DrawList& drawList() const { return list_; }
    DrawList& drawList() { return list_; }

    /// Adds a source (not owned; remove it before it goes away).
    void AddSource(DrawSource* source);
    void RemoveSource(DrawSource* source);

    /// Builds the list now from the scene's state (OnRender calls it).
    void Build();

    /// Builds the list in every frame's render step (the default, as a window
    /// needs), or, when false, only in frames that asked for it; the other
    /// frames' lists hold only what systems added straight to them, and every
    /// source is told (DrawSource::OnDrawsSkipped), so state kept in step by
    /// drawing stays so.
    void SetBuildEveryFrame(bool every);
    bool buildsEveryFrame() const { return everyFrame_; }
    /// The next render step builds the list, also when not every frame does.
    void RequestDrawList();

    void OnFrameBegin() override;
    void OnRender() override;

private:
    DrawList list_;
    std::vector<DrawSource*> sources_;
    std::vector<DrawCommandData> scratch_;
    bool everyFrame_ = true;
    bool requested_ = false;
};

} // namespace engine
