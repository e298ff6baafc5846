#pragma once
// Base of everything drawn in the world: a sorting layer and order, and a
// material that is either shared (a change shows on every renderer using it)
// or the renderer's own copy. The RenderSystem asks each active, enabled
// renderer for its draw commands every frame; headless runs ask the same.

#include "engine/content/ContentAccess.hpp"
#include "engine/core/Component.hpp"
#include "engine/render/DrawList.hpp"
#include "engine/render/Material.hpp"

#include <memory>
#include <vector>

namespace engine {

class Renderer : public Component {
public:
    /// Sorting layer value: lower layers draw first.
    int sortingLayer() const { return sortingLayer_; }
    void SetSortingLayer(int layer) { sortingLayer_ = layer; }
    /// Order within the sorting layer: lower draws first.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    /// The material as it is, shared with every renderer that uses it (may be null).
    const std::shared_ptr<Material>& sharedMaterial() const { return material_; }
    /// Uses `material` as a shared material: material() will copy it before the first change.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// The renderer's own material: on first use a copy of the shared one is made
    /// (a fresh default material when there is none), so changes stay on this renderer.
    std::shared_ptr<Material> material();
    /// Makes `material` this renderer's own (no copy is made of it later).
    void SetMaterial(std::shared_ptr<Material> material);
    /// True once the renderer draws with a material of its own.
    bool hasOwnMaterial() const { return ownMaterial_; }

    /// The commands this renderer draws this frame, in world space, in their
    /// drawing order. Called only when the renderer is active and enabled.
    virtual void CollectDraws(std::vector<DrawCommandData>& out) = 0;

private:
    DAYLILY_CONTENT_ACCESS
    int sortingLayer_ = 0;
    int sortingOrder_ = 0;
    std::shared_ptr<Material> material_;
    bool ownMaterial_ = false;
};

} // namespace engine
