#include "game/player/PlayerMovement.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SpriteDisplay.hpp"
#include "engine/render/TrailRenderer.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/util/Mathf.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/replay/ReplayManagerCloud.hpp"
#include "game/run/GameOverScript.hpp"
#include "game/run/SessionHandler.hpp"

#include <cmath>

namespace game {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
void PlaySound(const std::shared_ptr<engine::AudioClip>& clip) {
    if (AudioManager* audio = AudioManager::Instance()) audio->PlaySound(clip);
}

void Play(const engine::Ref<engine::ParticleSystem>& effect) {
    if (auto* e = effect.Get()) e->Play();
}

void SetDisplayed(const engine::Ref<engine::GameObject>& object, const std::shared_ptr<const engine::Sprite>& sprite) {
    if (auto* o = object.Get())
        if (auto* display = o->GetComponent<engine::SpriteDisplay>()) display->SetDisplayedSprite(sprite);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
} // namespace

// ---- Creation ---------------------------------------------------------------

void PlayerMovement::Start() {
    rb_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    maxJumps = hasDoubleJump ? extraJump : 1;
    currentJumps = maxJumps;

    EnsureLineRenderer();
    engine::LineRenderer* line = lineRenderer.Get();
    line->SetPositionCount(0);
    line->SetColors(lineColor, lineColor);
    line->SetSortingOrder(1000);
    line->SetUseWorldSpace(true);

    CopyLooks(false);
    ApplyTrail();
}

void PlayerMovement::EnsureLineRenderer() {
    if (lineRenderer) return;
    lineRenderer = gameObject()->GetComponent<engine::LineRenderer>();
    if (lineRenderer) return;
    auto* holder = engine::GameObject::Create("JumpLineRenderer", gameObject());
    auto* line = holder->AddComponent<engine::LineRenderer>();
    line->SetMaterial(std::make_shared<engine::Material>("JumpLine", "Sprites/Default"));
    line->SetWidthMultiplier(0.05f);
    lineRenderer = line;
}

// ---- Each frame -------------------------------------------------------------

void PlayerMovement::Update() {
    maxDragDistance = engine::PlayerPrefs::GetFloat("maxDragDistancePlayer", 2.0f);

    if (isKnockedBack_) {
        knockbackTimer_ -= engine::Time::deltaTime();
        if (knockbackTimer_ <= 0.0f) isKnockedBack_ = false;
    } else if (!isPlayerDead && !IsPointerOverUI()) {
        HandleInput(PlayerInput::Read());
    }

    ChooseSprites();
    TurnAimIndicator();
    SetActive(invincibleBubble, isInvincible);
    ShowJumpIndicator();
}

void PlayerMovement::ChooseSprites() {
    if (playerDidSuccesfulJump) {
        ShowSprites(pSuccess, cSuccess);
        if (++successDelay_ > 60) {
            playerDidSuccesfulJump = false;
            successDelay_ = 0;
        }
        return;
    }
    engine::Rigidbody2D* body = rb_.Get();
    if (!body) return;
    const Vec2 v = body->velocity();
    if (v.y < 1.0f) {
        ShowSprites(pFall, cFall);
    } else if (v.y > 1.0f) {
        ShowSprites(pJump, cJump);
        if (v.x != 0.0f) {
            const bool flip = v.x < 0.0f;
            if (auto* s = pSkin.Get()) s->SetFlipX(flip);
            if (auto* c = pCostume.Get()) c->SetFlipX(flip);
        }
    }
    if (v.y == 0.0f) ShowSprites(pIdle, cIdle);
}

void PlayerMovement::ShowSprites(const std::shared_ptr<const engine::Sprite>& skin,
                                 const std::shared_ptr<const engine::Sprite>& costume) {
    if (auto* s = pSkin.Get()) s->SetSprite(skin);
    if (auto* c = pCostume.Get()) c->SetSprite(costume);
}

void PlayerMovement::TurnAimIndicator() {
    engine::GameObject* arrow = aimIndicator.Get();
    if (!arrow) return;
    if (!isDragging) {
        arrow->SetActive(false);
        return;
    }
    const float target = engine::Mathf::Atan2Deg(aimDirection_.y, aimDirection_.x);
    engine::Transform& t = arrow->transform();
    const float delta = target - t.rotation();
    if (engine::GameObject* pivot = aimPivot.Get()) {
        // Swing the arrow's position about the pivot by the same angle it turns.
        const Vec3 centre = pivot->transform().position();
        const Vec3 offset = t.position() - centre;
        const float rad = delta * engine::Mathf::Deg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        t.SetPosition({centre.x + offset.x * c - offset.y * s, centre.y + offset.x * s + offset.y * c, t.position().z});
    }
    t.SetRotation(target);
}

void PlayerMovement::ShowJumpIndicator() {
    if (!hasDoubleJump) {
        SetActive(jumpAmountInterfaceContainer, false);
        return;
    }
    SetActive(jumpAmountInterfaceContainer, true);
    if (currentJumps == 2) {
        SetDisplayed(jumpOne, indicatorFill);
        SetDisplayed(jumpTwo, indicatorFill);
    } else if (currentJumps == 1) {
        SetDisplayed(jumpOne, indicatorFill);
        SetDisplayed(jumpTwo, indicatorEmpty);
    } else if (currentJumps <= 0) {
        SetDisplayed(jumpOne, indicatorEmpty);
        SetDisplayed(jumpTwo, indicatorEmpty);
    }
}

// ---- Input ------------------------------------------------------------------

Vec2 PlayerMovement::ToWorld(Vec2 screen) const {
    const engine::Camera* cam = staticGameCamera.Get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return screen;
    return cam->ScreenToWorldPoint({screen.x, screen.y, 0.0f}).XY();
}

Vec2 PlayerMovement::LineShift() const {
    const engine::Camera* main = engine::Camera::main();
    const engine::Camera* fixed = staticGameCamera.Get();
    if (!main || !fixed) return {};
    return (main->transform().position() - fixed->transform().position()).XY();
}

bool PlayerMovement::IsPointerOverUI() const { return PlayerInput::IsPointerOverUI(ignoreTag, ignoreLayer); }

void PlayerMovement::HandleInput(const PointerSample& pointer) {
    switch (pointer.phase) {
    case PointerPhase::Began:
        Press(ToWorld(pointer.screen));
        break;
    case PointerPhase::Held:
        if (isDragging) Hold(ToWorld(pointer.screen), pointer.isTouch);
        break;
    case PointerPhase::Ended:
        if (isDragging) Release(ToWorld(pointer.screen));
        break;
    case PointerPhase::Canceled:
    case PointerPhase::None:
        break;
    }
}

void PlayerMovement::Press(Vec2 world) {
    isDragging = true;
    SetActive(aimIndicator, false);
    dragStartPos_ = world;
    const Vec3 start(world + LineShift(), 0.0f);
    if (auto* line = lineRenderer.Get()) line->SetPositions({start, start});
    if (auto* cancel = cancelJumpSprite.Get()) {
        cancel->transform().SetPosition(start);
        SetCancelSprite(true, 1.0f);
    }
}

void PlayerMovement::Hold(Vec2 world, bool isTouch) {
    Vec2 drag = world - dragStartPos_;
    engine::LineRenderer* line = lineRenderer.Get();
    const Vec2 shift = LineShift();
    if (isTouch) {
        if (line && line->positionCount() >= 2) line->SetPosition(1, Vec3(world + shift, 0.0f));
    } else {
        if (drag.Length() > maxDragDistance) drag = drag.Normalized() * maxDragDistance;
        if (line && line->positionCount() >= 2) line->SetPosition(1, line->GetPosition(0) + Vec3(drag, 0.0f));
    }

    const float d = drag.Length();
    if (d >= dragThreshold) {
        aimDirection_ = drag;
        SetLineColor(lineColorGradient.Evaluate(d / maxDragDistance));
        SetActive(aimIndicator, true);
        if (auto* cancel = cancelJumpSprite.Get()) {
            Color c = cancel->color();
            c.a = 0.5f;
            cancel->SetColor(c);
        }
        if (hasPrediction)
            if (auto* preview = jumpPrediction.Get())
                if (auto* body = rb_.Get()) preview->ShowPrediction(body->position(), LaunchVector(drag));
    } else {
        aimDirection_ = {};
        SetLineColor(Color{0.0f, 0.0f, 0.0f, 0.0f});
        SetActive(aimIndicator, false);
        if (auto* cancel = cancelJumpSprite.Get()) {
            Color c = cancel->color();
            c.a = 1.0f;
            cancel->SetColor(c);
        }
        HidePrediction();
    }
}

void PlayerMovement::Release(Vec2 world) {
    if ((world - dragStartPos_).Length() >= dragThreshold) {
        Launch(world);
    } else {
        CancelJump();
    }
}

void PlayerMovement::CancelJump() {
    isDragging = false;
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
    SetCancelSprite(false, 1.0f);
    engine::Log::Info("Jump canceled: Drag below threshold.");
}

Vec2 PlayerMovement::LaunchVector(Vec2 drag) const {
    const float length = drag.Length();
    const float d = std::min(length, maxDragDistance);
    const Vec2 u = length > 0.00001f ? drag / length : Vec2{};
    if ((u * d).Length() < 0.00001f) return {};
    const float strength = jumpCurve.Evaluate(d / maxDragDistance);
    return -u * strength * maxForce;
}

void PlayerMovement::Launch(Vec2 world) {
    if (isInvincible) {
        if (auto* body = rb_.Get()) body->gravityScale = 1.0f;
        isInvincible = false;
    }
    if (auto* cancel = cancelJumpSprite.Get()) cancel->SetEnabled(false);
    if (currentJumps <= 0 && !allowInfiniteJumps) return;

    playerDidSuccesfulJump = false;
    isDragging = false;
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);

    const Vec2 drag = world - dragStartPos_;
    if (auto* body = rb_.Get()) {
        body->SetVelocity({});
        body->AddForce(LaunchVector(drag), engine::ForceMode2D::Impulse);
    }
    if (currentJumps > 0) --currentJumps;
    if (auto* inventory = inventoryManager.Get()) inventory->IncreaseJumpsAmount();
}

void PlayerMovement::SetCancelSprite(bool enabled, float alpha) {
    engine::SpriteRenderer* cancel = cancelJumpSprite.Get();
    if (!cancel) return;
    cancel->SetEnabled(enabled);
    Color c = cancel->color();
    c.a = alpha;
    cancel->SetColor(c);
}

void PlayerMovement::SetLineColor(Color c) {
    if (auto* line = lineRenderer.Get()) line->SetColors(c, c);
}

void PlayerMovement::HidePrediction() {
    if (auto* preview = jumpPrediction.Get()) preview->HidePrediction();
}

// ---- Contacts ---------------------------------------------------------------

void PlayerMovement::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Wall")) {
        for (const engine::ContactPoint2D& contact : collision.contacts) {
            if (std::abs(contact.normal.x) > 0.15f) {
                PlaySound(aHitWall);
                const Vec2 direction = Vec2{contact.normal.x, 0.0f}.Normalized();
                if (auto* body = rb_.Get()) {
                    body->SetVelocity({});
                    body->AddForce(direction * knockbackForce, engine::ForceMode2D::Impulse);
                }
                engine::Log::Info("KNOCKBACK DIRECTION: " + engine::ToString(direction));
                isKnockedBack_ = true;
                knockbackTimer_ = knockbackDuration;
                if (auto* effect = effectKnockback.Get()) {
                    effect->transform().SetRotation(direction == Vec2{1.0f, 0.0f} ? -90.0f : 90.0f);
                    effect->Play();
                }
                break;
            }
            PlaySound(aLanding);
            Play(effectLanding);
        }
    } else if (other->CompareTag("Death")) {
        KillPlayerAndTeleportToDeath();
    }
}

void PlayerMovement::OnCollisionStay(const engine::Collision&) {
    engine::Rigidbody2D* body = rb_.Get();
    if (!body || body->velocity().Length() >= 0.025f) return;
    if (!isPlayerDead && !isPlayerInStore)
        if (engine::Camera* cam = engine::Camera::main())
            engine::Tweens::Move(*cam->gameObject(), {transform().position().x + 2.0f, 1.0f, -10.0f}, 0.25f);
    currentJumps = maxJumps;
}

// ---- Death and revive -------------------------------------------------------

void PlayerMovement::Teleport(Vec3 position) {
    // A frog riding a moving platform would otherwise be carried off by it.
    if (gameObject()->parent()) gameObject()->SetParent(nullptr, true);
    transform().SetPosition(position);
}

void PlayerMovement::KillPlayerAndTeleportToDeath() {
    if (isDeathScreenOpened) return;
    if (auto* line = lineRenderer.Get()) line->SetPositionCount(0);
    if (isInvincible) return;

    PlaySound(aDeath);
    isPlayerDead = true;
    if (auto* body = rb_.Get()) {
        body->SetVelocity({});
        body->gravityScale = 0.0f;
    }
    if (auto* chamber = deathChamber.Get()) Teleport(chamber->transform().position());

    allowInfiniteJumps = false;
    maxJumps = 0;
    currentJumps = 0;
    HidePrediction();

    auto* gameOver = engine::FindObjectOfType<GameOverScript>();
    if (auto* session = engine::FindObjectOfType<SessionHandler>()) {
        SetActive(session->purse, true);
        SetActive(session->gameoverscreen, true);
    }
    if (gameOver) gameOver->OpenDeathScreen();
    isDeathScreenOpened = true;
}

void PlayerMovement::RevivePlayer() {
    HidePrediction();
    isInvincible = true;
    engine::Rigidbody2D* body = rb_.Get();
    if (body) body->gravityScale = 0.0f;
    isPlayerDead = false;
    if (body) body->SetVelocity({});

    Teleport(Vec3(previousJump, 0.0f));
    if (engine::Camera* cam = engine::Camera::main())
        engine::Tweens::MoveX(*cam->gameObject(), transform().position().x + 1.0f, 0.1f);

    maxJumps = hasDoubleJump ? extraJump : 1;
    currentJumps = maxJumps;
    allowInfiniteJumps = false;

    Play(effectSmoke);
    isDeathScreenOpened = false;
}

// ---- Cosmetics --------------------------------------------------------------

void PlayerMovement::UpdateSkins() {
    CopyLooks(true);
    ApplyTrail();
}

void PlayerMovement::CopyLooks(bool blankMissingCostume) {
    if (const PlayerSprite* skin = playerGetSkin.get()) {
        pIdle = skin->idle, pJump = skin->jump, pFall = skin->fall, pSuccess = skin->success;
    }
    if (const PlayerSprite* costume = playerGetCostune.get()) {
        cIdle = costume->idle, cJump = costume->jump, cFall = costume->fall, cSuccess = costume->success;
    } else if (blankMissingCostume) {
        // The costume renderer then shows nothing.
        cIdle = cJump = cFall = cSuccess = nullptr;
    }
}

void PlayerMovement::ApplyTrail() {
    if (!pTrail) return;
    if (engine::GameObject* trail = trailRenderer.Get()) {
        if (auto* ribbon = trail->GetComponent<engine::TrailRenderer>())
            ribbon->SetSharedMaterial(pTrail->trailBaseMaterial);
        trail->SetActive(true);
    }
    if (pTrail->isUsingParticles)
        if (engine::ParticleSystem* effect = trailEffect.Get()) {
            effect->SetTextureSheetTiles(pTrail->xSize, pTrail->ySize);
            effect->SetSharedMaterial(pTrail->effectMaterial);
            effect->gameObject()->SetActive(true);
        }
}

// ---- Other operations -------------------------------------------------------

void PlayerMovement::TriggePositionLogging() {
    PositionLoggerForDemo* logger = positionLogger.Get();
    if (!logger || logger->isSaving) return;
    logger->isSaving = true;
    if (ReplayManagerCloud* replays = ReplayManagerCloud::Instance()) replays->StartReplays();
}

void PlayerMovement::EnablePlayerPowerUp(int item) {
    if (item == 0) {
        hasDoubleJump = true;
    } else if (item == 1) {
        hasPrediction = true;
        maxJumps = extraJump;
        currentJumps = extraJump;
    }
}

void PlayerMovement::ZoomOutForDebug() {
    if (engine::Camera* cam = engine::Camera::main()) cam->SetOrthographicSize(10.0f);
}

} // namespace game

DAYLILY_COMPONENT(game::PlayerMovement) {
    using P = game::PlayerMovement;
    d.Field("maxForce", &P::maxForce);
    d.Field("jumpCurve", &P::jumpCurve);
    d.Field("maxDragDistance", &P::maxDragDistance);
    d.Field("dragThreshold", &P::dragThreshold);
    d.Field("lineColor", &P::lineColor);
    d.Field("lineColorGradient", &P::lineColorGradient);
    d.Field("knockbackForce", &P::knockbackForce);
    d.Field("knockbackDuration", &P::knockbackDuration);
    d.Field("maxJumps", &P::maxJumps);
    d.Field("extraJump", &P::extraJump);
    d.Field("hasDoubleJump", &P::hasDoubleJump);
    d.Field("hasPrediction", &P::hasPrediction);
    d.Field("allowInfiniteJumps", &P::allowInfiniteJumps);
    d.Field("ignoreTag", &P::ignoreTag);
    d.Field("ignoreLayer", &P::ignoreLayer);
    d.Field("staticGameCamera", &P::staticGameCamera);
    d.Field("lineRenderer", &P::lineRenderer);
    d.Field("cancelJumpSprite", &P::cancelJumpSprite);
    d.Field("aimIndicator", &P::aimIndicator);
    d.Field("aimPivot", &P::aimPivot);
    d.Field("invincibleBubble", &P::invincibleBubble);
    d.Field("jumpAmountInterfaceContainer", &P::jumpAmountInterfaceContainer);
    d.Field("jumpOne", &P::jumpOne);
    d.Field("jumpTwo", &P::jumpTwo);
    d.Field("indicatorFill", &P::indicatorFill);
    d.Field("indicatorEmpty", &P::indicatorEmpty);
    d.Field("jumpPrediction", &P::jumpPrediction);
    d.Field("effectKnockback", &P::effectKnockback);
    d.Field("effectLanding", &P::effectLanding);
    d.Field("effectCombo", &P::effectCombo);
    d.Field("effectSmoke", &P::effectSmoke);
    d.Field("pSkin", &P::pSkin);
    d.Field("pCostume", &P::pCostume);
    d.Field("trailRenderer", &P::trailRenderer);
    d.Field("trailEffect", &P::trailEffect);
    d.Field("aHitWall", &P::aHitWall);
    d.Field("aLanding", &P::aLanding);
    d.Field("aDeath", &P::aDeath);
    d.Field("deathChamber", &P::deathChamber);
    d.Field("positionLogger", &P::positionLogger);
    d.Field("inventoryManager", &P::inventoryManager);
    d.Field("playerGetSkin", &P::playerGetSkin);
    d.Field("playerGetCostune", &P::playerGetCostune);
    d.Field("pTrail", &P::pTrail);
    // The sprites in use, for a frog that starts with no skin or costume equipped.
    d.Field("pIdle", &P::pIdle);
    d.Field("pJump", &P::pJump);
    d.Field("pFall", &P::pFall);
    d.Field("pSuccess", &P::pSuccess);
    d.Field("cIdle", &P::cIdle);
    d.Field("cJump", &P::cJump);
    d.Field("cFall", &P::cFall);
    d.Field("cSuccess", &P::cSuccess);
    d.Field("isPlayerInStore", &P::isPlayerInStore);
    d.Action("UpdateSkins", &P::UpdateSkins);
    d.Action("RevivePlayer", &P::RevivePlayer);
    d.Action("TriggePositionLogging", &P::TriggePositionLogging);
    d.Action("EnablePlayerPowerUp", &P::EnablePlayerPowerUp);
    d.Action("ZoomOutForDebug", &P::ZoomOutForDebug);
}
