/*
 * Switches a renderer between a shared material and its own; `ownMaterial_` tells material()
 * whether it may hand out `material_` directly or must first replace it with a copy.
 */
#include "engine/render/Renderer.hpp"

namespace engine {

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownMaterial_ = false;
}

std::shared_ptr<Material> Renderer::material() {
    if (!ownMaterial_) {
        material_ = material_ ? material_->MakeInstance() : std::make_shared<Material>("Default (Instance)");
        ownMaterial_ = true;
    }
    return material_;
}

void Renderer::SetMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    // Null does not count as owned, so a later material() call creates the default one.
    ownMaterial_ = material_ != nullptr;
}

} // namespace engine
