/*
 * Puts the equipped looks on the frog's renderers. CopyLooks fills the frog's sprite fields, from
 * which ShowSuccessPose and ChooseSprites pick, so it has to run again after the skin or costume
 * changes. ApplyTrail is separate and works on the trail objects alone.
 */
#include "game/player/PlayerLooks.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "game/player/PlayerMovement.hpp"

namespace game {

bool PlayerLooks::ShowSuccessPose(PlayerMovement& frog) {
    if (!frog.playerDidSuccesfulJump) return false;
    Show(frog, frog.pSuccess, frog.cSuccess);
    // The 61st call still shows the pose, then clears the flag and the count. Another scored
    // landing during the pose does not restart the count.
    if (++successDelay_ > kSuccessPoseFrames) {
        frog.playerDidSuccesfulJump = false;
        successDelay_ = 0;
    }
    return true;
}

void PlayerLooks::ChooseSprites(PlayerMovement& frog, engine::Vec2 v) {
    // At exactly kRiseSpeed neither branch runs, and the sprites stay as they were.
    if (v.y < kRiseSpeed) {
        Show(frog, frog.pFall, frog.cFall);
    } else if (v.y > kRiseSpeed) {
        Show(frog, frog.pJump, frog.cJump);
        // Straight up keeps the way it faced.
        if (v.x != 0.0f) {
            const bool flip = v.x < 0.0f;
            if (auto* s = frog.pSkin.Get()) s->SetFlipX(flip);
            if (auto* c = frog.pCostume.Get()) c->SetFlipX(flip);
        }
    }
    // Must come after the branches above: a speed of 0 is also below kRiseSpeed, so the fall
    // sprites were just set and are replaced here.
    if (v.y == 0.0f) Show(frog, frog.pIdle, frog.cIdle);
}

void PlayerLooks::Show(PlayerMovement& frog, const std::shared_ptr<const engine::Sprite>& skin,
                       const std::shared_ptr<const engine::Sprite>& costume) {
    if (auto* s = frog.pSkin.Get()) s->SetSprite(skin);
    if (auto* c = frog.pCostume.Get()) c->SetSprite(costume);
}

void PlayerLooks::CopyLooks(PlayerMovement& frog, bool blankMissingCostume) {
    // Without a skin, the frog keeps the sprites it already has.
    if (const PlayerSprite* skin = frog.playerGetSkin.get()) {
        frog.pIdle = skin->idle, frog.pJump = skin->jump, frog.pFall = skin->fall, frog.pSuccess = skin->success;
    }
    if (const PlayerSprite* costume = frog.playerGetCostune.get()) {
        frog.cIdle = costume->idle, frog.cJump = costume->jump, frog.cFall = costume->fall,
        frog.cSuccess = costume->success;
    } else if (blankMissingCostume) {
        // The costume renderer then shows nothing.
        frog.cIdle = frog.cJump = frog.cFall = frog.cSuccess = nullptr;
    }
}

void PlayerLooks::ApplyTrail(PlayerMovement& frog) {
    const PlayerTrail* trail = frog.pTrail.get();
    if (!trail) return;
    if (engine::GameObject* holder = frog.trailRenderer.Get()) {
        // The material is set before the holder is switched on, so the ribbon does not appear with
        // the previous one.
        if (auto* ribbon = holder->GetComponent<engine::TrailRenderer>())
            ribbon->SetSharedMaterial(trail->trailBaseMaterial);
        holder->SetActive(true);
    }
    // A trail without particles leaves the effect object as it is, whether on or off.
    if (trail->isUsingParticles)
        if (engine::ParticleSystem* effect = frog.trailEffect.Get()) {
            effect->SetTextureSheetTiles(trail->xSize, trail->ySize);
            effect->SetSharedMaterial(trail->effectMaterial);
            effect->gameObject()->SetActive(true);
        }
}

} // namespace game
