#include "game/run/RestartSceneAfterLilypads.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Waits.hpp"
#include "game/run/ReviveAdButton.hpp"

namespace game {

std::string RestartSceneAfterLilypads::TypeName() const { return engine::RegisteredTypeName(*this); }

void RestartSceneAfterLilypads::RestartAfterAnimation() {
    engine::Engine& e = engine::Engine::Instance();
    e.LoadScene(e.ActiveScene().name());
    StartRoutine(SetUpAdButtonAfterReload());
}

engine::Routine RestartSceneAfterLilypads::SetUpAdButtonAfterReload() {
    co_await engine::WaitSeconds{0.5f};
    // The death screen (and its button) may be hidden at this point: look at every loaded object.
    if (auto* button = engine::FindObjectOfType<ReviveAdButton>(true)) button->SetUpAfterReload();
}

} // namespace game

DAYLILY_COMPONENT(game::RestartSceneAfterLilypads) {
    d.Action("RestartAfterAnimation", &game::RestartSceneAfterLilypads::RestartAfterAnimation);
}
