/*
 * Looks the frog up once in Start, then has Update write its position, the mask radius and the
 * colour into the material, skipping that step while the renderer, the material or the frog is
 * missing.
 */
#include "game/ghosts/PlayerMaskController.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/util/PlayerPrefs.hpp"

namespace game {

void PlayerMaskController::Start() { player = engine::FindWithTag("Player"); }

void PlayerMaskController::Update() {
    // Read anew every frame, so a changed setting shows at the next Update; it also overwrites
    // whatever value maskRadius held before.
    maskRadius = engine::PlayerPrefs::GetFloat(kRadiusSetting, kDefaultRadius);
    auto* renderer = gameObject()->GetComponent<engine::Renderer>();
    if (!renderer) return;
    const auto material = renderer->material();
    engine::GameObject* frog = player.Get();
    if (!material || !frog) return;
    const engine::Vec3 p = frog->transform().position();
    material->SetVector("_PlayerPosition", engine::Vec4{p.x, p.y, p.z, 0.0f});
    material->SetFloat("_MaskRadius", maskRadius);
    material->SetColor("_MaskColor", maskColor);
}

} // namespace game

DAYLILY_COMPONENT(game::PlayerMaskController) {
    using T = game::PlayerMaskController;
    d.Field("maskRadius", &T::maskRadius);
    d.Field("maskColor", &T::maskColor);
}
