/*
 * Handles another collider staying in the trigger zone and ignores it unless its game object
 * carries a PlayerMovement. Each scene reference is optional, so an unset one skips just its own
 * step. The other steps repeat on every call; the run start alone is guarded here, by the
 * session's isGameStarted flag.
 */
#include "game/home/TriggerPositionLoggerScript.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/Collider.hpp"
#include "game/home/MetaManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/run/SessionHandler.hpp"

namespace game {

void TriggerPositionLoggerScript::OnTriggerStay(engine::Collider& other) {
    PlayerMovement* frog = other.gameObject()->GetComponent<PlayerMovement>();
    if (!frog) return;

    if (engine::GameObject* display = tutorialDisplay.Get()) display->SetActive(false);
    if (engine::GameObject* blocker = colliderForPlayerHome.Get()) blocker->SetActive(true);
    engine::Log::Info("Yahoo, player position is now logging! (Unless its already being recorder)");
    // Called on every step as well, so it has to tolerate repeated calls.
    frog->TriggePositionLogging();
    frog->isPlayerInStore = false;
    if (MetaManager* meta = metaManager.Get()) meta->ShutTheDoor();
    // The zone reports every step the frog stays: the run starts on the first.
    SessionHandler* session = sessionHandler.Get();
    if (session && !session->isGameStarted) session->SessionHandlerStartRun();
}

} // namespace game

// Registers the four references under the names of their members.
DAYLILY_COMPONENT(game::TriggerPositionLoggerScript) {
    using T = game::TriggerPositionLoggerScript;
    d.Field("tutorialDisplay", &T::tutorialDisplay);
    d.Field("colliderForPlayerHome", &T::colliderForPlayerHome);
    d.Field("metaManager", &T::metaManager);
    d.Field("sessionHandler", &T::sessionHandler);
}
