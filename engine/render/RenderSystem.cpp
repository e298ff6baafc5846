/*
 * Fills the draw list once per frame from the active cameras, the renderers they can see and the
 * registered sources. OnFrameBegin empties the list, and OnRender either builds or tells the
 * sources that drawing was skipped. Build only adds to the list, so calling it again within a
 * frame adds the scene a second time.
 */
#include "engine/render/RenderSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawSource.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace engine {

void RenderSystem::AddSource(DrawSource* source) {
    // Null and duplicates are ignored, so a source is asked only once per build.
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveSource(DrawSource* source) { std::erase(sources_, source); }

void RenderSystem::OnFrameBegin() { list_.Clear(); }

void RenderSystem::SetBuildEveryFrame(bool every) { everyFrame_ = every; }

void RenderSystem::RequestDrawList() { requested_ = true; }

void RenderSystem::OnRender() {
    if (everyFrame_ || requested_) {
        // A request covers one render step only.
        requested_ = false;
        Build();
        return;
    }
    // Iterates over a copy, so a source may add or remove sources from inside the call without
    // invalidating the loop.
    for (DrawSource* s : std::vector<DrawSource*>(sources_)) s->OnDrawsSkipped();
}

void RenderSystem::Build() {
    Engine& engine = Engine::Instance();
    // Loops by index up to the count at the start: collecting draws adds no
    // component, and one added anyway is not drawn before the next frame.
    const std::vector<Component*>& cameraList = engine.ComponentsOf<Camera>();
    std::vector<Camera*> cameras;
    for (size_t i = 0, n = cameraList.size(); i < n; ++i)
        if (auto* cam = static_cast<Camera*>(cameraList[i]); cam && cam->isActiveAndEnabled()) cameras.push_back(cam);
    // Stable, so cameras of equal depth keep the order in which the engine lists them.
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::vector<int> passes;
    for (Camera* cam : cameras) passes.push_back(list_.AddCamera(cam->View()));

    const std::vector<Component*>& renderers = engine.ComponentsOf<Renderer>();
    for (size_t k = 0, n = renderers.size(); k < n; ++k) {
        auto* r = static_cast<Renderer*>(renderers[k]);
        if (!r || !r->isActiveAndEnabled()) continue;
        int layer = r->gameObject()->layer();
        // Layer 5 gives bit 32. A layer outside 0 to 31 gives no bit, matches no culling mask and
        // is not drawn.
        unsigned bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
        scratch_.clear();
        bool collected = false;
        float z = r->transform().position().z;
        for (size_t i = 0; i < cameras.size(); ++i) {
            const CameraView& view = list_.cameras()[static_cast<size_t>(passes[i])];
            if ((static_cast<unsigned>(view.cullingMask) & bit) == 0) continue;
            // Draws are collected when the first camera sees the renderer and reused for the
            // others; a renderer that no camera sees is never asked.
            if (!collected) {
                r->CollectDraws(scratch_);
                collected = true;
            }
            for (const DrawCommandData& d : scratch_)
                list_.AddWorld(passes[i], r->sortingLayer(), r->sortingOrder(), z - view.z, d);
        }
    }
    for (DrawSource* s : std::vector<DrawSource*>(sources_)) s->EmitDraws(list_);
}

} // namespace engine
