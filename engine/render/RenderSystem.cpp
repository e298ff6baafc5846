#include "engine/render/RenderSystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DrawSource.hpp"
#include "engine/render/Renderer.hpp"

#include <algorithm>

namespace engine {

void RenderSystem::AddSource(DrawSource* source) {
    if (source && std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void RenderSystem::RemoveSource(DrawSource* source) { std::erase(sources_, source); }

void RenderSystem::OnFrameBegin() { list_.Clear(); }

void RenderSystem::OnRender() { Build(); }

void RenderSystem::Build() {
    Engine& engine = Engine::Instance();
    // Copy: collecting draws never adds components, but be safe against it.
    std::vector<Component*> components = engine.Components();

    std::vector<Camera*> cameras;
    for (Component* c : components)
        if (auto* cam = dynamic_cast<Camera*>(c); cam && cam->isActiveAndEnabled()) cameras.push_back(cam);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth() < b->depth(); });
    std::vector<int> passes;
    for (Camera* cam : cameras) passes.push_back(list_.AddCamera(cam->View()));

    for (Component* c : components) {
        auto* r = dynamic_cast<Renderer*>(c);
        if (!r || !r->isActiveAndEnabled()) continue;
        int layer = r->gameObject()->layer();
        unsigned bit = layer >= 0 && layer < 32 ? (1u << layer) : 0u;
        scratch_.clear();
        bool collected = false;
        float z = r->transform().position().z;
        for (size_t i = 0; i < cameras.size(); ++i) {
            const CameraView& view = list_.cameras()[static_cast<size_t>(passes[i])];
            if ((static_cast<unsigned>(view.cullingMask) & bit) == 0) continue;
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
