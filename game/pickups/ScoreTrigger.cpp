/*
 * Turns a settled landing into points. OnTriggerStay counts slow physics steps and, once there are
 * enough, scores this zone and calls ScoreSkippedZones for the ones behind it. Both paths end in
 * MarkScored, whose flag keeps a zone from scoring twice. A landing that jumped over two zones
 * gives 1 + 2 + 2 = 5 points.
 */
#include "game/pickups/ScoreTrigger.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/physics/Collider.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/run/SessionHandler.hpp"

#include <cmath>

namespace game {

namespace {

void Play(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

} // namespace

void ScoreTrigger::OnTriggerStay(engine::Collider& other) {
    if (isTriggered_ || !other.gameObject()->CompareTag("Player")) return;
    engine::Rigidbody2D* body = other.attachedRigidbody();
    if (!body) return;
    // Still sliding: this step does not count, but the count so far stays.
    if (std::fabs(body->velocity().x) >= kSettledSpeed) return;
    if (++delay_ < kSettledSteps) return;

    // Without a session nothing is scored or marked, and delay_ stays at its limit or above, so
    // the next slow step tries again.
    SessionHandler* session = engine::FindObjectOfType<SessionHandler>();
    if (!session) return;
    engine::GameObject& frogObject = *body->gameObject();
    Play(aCoin);
    if (PlayerMovement* frog = frogObject.GetComponent<PlayerMovement>()) {
        frog->previousJump = frogObject.transform().position().XY();
        frog->playerDidSuccesfulJump = true;
    }
    session->CurrentScore += 1;
    MarkScored();
    ScoreSkippedZones(*session, frogObject);
}

// Leaving the zone clears the count, so the slow steps must all fall within one stay.
void ScoreTrigger::OnTriggerExit(engine::Collider& other) {
    if (other.gameObject()->CompareTag("Player")) delay_ = 0;
}

void ScoreTrigger::ScoreSkippedZones(SessionHandler& session, engine::GameObject& frogObject) {
    // Scored zones remove themselves and old segments are removed by the level,
    // so the zones still standing behind this one are exactly those jumped over.
    const float x = transform().position().x;
    PlayerMovement* frog = frogObject.GetComponent<PlayerMovement>();
    for (engine::GameObject* zone : engine::FindGameObjectsWithTag("Score")) {
        // Behind means a smaller x; a zone at the same x does not count as skipped.
        if (zone == gameObject() || zone->transform().position().x >= x) continue;
        ScoreTrigger* skipped = zone->GetComponent<ScoreTrigger>();
        if (!skipped || skipped->isTriggered_) continue;
        Play(aCombo);
        if (frog && frog->effectCombo) frog->effectCombo->Play();
        session.CurrentScore += 2;
        skipped->MarkScored();
    }
}

void ScoreTrigger::MarkScored() {
    // The flag works at once, so the zone is passed over even if its object still exists when it
    // is next looked at.
    isTriggered_ = true;
    engine::Destroy(gameObject());
}

} // namespace game

DAYLILY_COMPONENT(game::ScoreTrigger) {
    d.Field("aCoin", &game::ScoreTrigger::aCoin);
    d.Field("aCombo", &game::ScoreTrigger::aCombo);
}
