/*
 * Turns pointer drags into launches and runs the frog's jump count, wall knockback, death and
 * revive. Each frame Update either counts down a knockback or passes a pointer sample through
 * HandleInput to Press, Hold and Release, and a long enough drag ends in Launch. Launch spends
 * currentJumps, and OnCollisionStay refills it from maxJumps once the frog rests. Death sets
 * maxJumps and the body's gravity to zero. RevivePlayer gives the jumps back, but gravity returns
 * only with the next Launch, which also ends the invincibility. Start must run first, because it
 * looks up the body the other methods use.
 */
#include "game/player/PlayerMovement.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/Collision.hpp"
#include "engine/render/SpriteDisplay.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/player/PlayerAimDisplay.hpp"
#include "game/audio/AudioManager.hpp"
#include "game/player/DeathScreen.hpp"
#include "game/player/RunMenu.hpp"

#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

namespace {
/// The device setting that replaces `maxDragDistance` every frame, and its default.
constexpr const char* kMaxDragKey = "maxDragDistancePlayer";
// Used when the device has no stored setting, so the drag limit in play is then 2, not the 3 the
// member starts with.
constexpr float kDefaultMaxDrag = 2.0f;
/// A drag shorter than this has no direction.
constexpr float kTinyLength = 0.00001f;
/// A "Wall" contact whose normal leans further than this from vertical is a side hit.
constexpr float kSideHitNormalX = 0.15f;
/// Below this speed in a continuing contact the frog is at rest.
constexpr float kRestSpeed = 0.025f;
/// Where the camera goes after a landing: ahead of the frog, at a fixed height and depth.
constexpr float kCameraLeadX = 2.0f;
constexpr float kCameraHeight = 1.0f;
constexpr float kCameraDepth = -10.0f;
constexpr float kCameraFollowSeconds = 0.25f;
/// After a revive the camera centres just ahead of the frog, quickly.
constexpr float kReviveCameraLeadX = 1.0f;
constexpr float kReviveCameraSeconds = 0.1f;
/// The knockback effect points away from the wall.
constexpr float kKnockbackEffectTurn = 90.0f;
/// Jumps the two-jump indicator shows in full.
constexpr int kIndicatorJumps = 2;
constexpr float kDebugOrthographicSize = 10.0f;

// This helper and the three below do nothing when their target is missing, so callers can use
// optional sounds, effects and scene objects without checking them first.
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
    // The other methods test rb_ for null before using it, so a frog without a body skips the
    // physics steps instead of crashing.
    rb_ = gameObject()->GetComponent<engine::Rigidbody2D>();
    maxJumps = hasDoubleJump ? extraJump : 1;
    // A full count here lets the frog launch before it has come to rest on anything.
    currentJumps = maxJumps;
    PlayerAimDisplay::Prepare(*this);
    PlayerLooks::CopyLooks(*this, false);
    PlayerLooks::ApplyTrail(*this);
}

// ---- Each frame -------------------------------------------------------------

void PlayerMovement::Update() {
    // Read before any input is handled, so that Hold and LaunchVector work with the same limit
    // within the frame.
    maxDragDistance = engine::PlayerPrefs::GetFloat(kMaxDragKey, kDefaultMaxDrag);

    // Knockback and input exclude each other: the frame in which the timer runs out only clears
    // the flag, and pointer samples are read again from the next frame.
    if (isKnockedBack_) {
        knockbackTimer_ -= engine::Time::deltaTime();
        if (knockbackTimer_ <= 0.0f) isKnockedBack_ = false;
    } else if (!isPlayerDead && !IsPointerOverUI()) {
        HandleInput(PlayerInput::Read());
    }

    // The success pose takes precedence; sprites follow the velocity only when ShowSuccessPose
    // returns false.
    if (!looks_.ShowSuccessPose(*this))
        if (engine::Rigidbody2D* body = rb_.Get()) looks_.ChooseSprites(*this, body->velocity());
    PlayerAimDisplay::TurnIndicator(*this, isDragging, aimDirection_);
    SetActive(invincibleBubble, isInvincible);
    ShowJumpIndicator();
}

// Without the double jump the whole container is hidden. With it, the two images change only when
// the count is two, one, or zero and below: one jump left shows the first image filled and the
// second empty.
void PlayerMovement::ShowJumpIndicator() {
    if (!hasDoubleJump) {
        SetActive(jumpAmountInterfaceContainer, false);
        return;
    }
    SetActive(jumpAmountInterfaceContainer, true);
    if (currentJumps == kIndicatorJumps) {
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

bool PlayerMovement::IsPointerOverUI() const { return PlayerInput::IsPointerOverUI(ignoreTag, ignoreLayer); }

void PlayerMovement::HandleInput(const PointerSample& pointer) {
    switch (pointer.phase) {
    case PointerPhase::Began:
        Press(ToWorld(pointer.screen));
        break;
    case PointerPhase::Held:
        // Held and Ended count only after a Began has reached Press. A press made while input was
        // blocked therefore starts no drag, and its later samples are ignored.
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
    // Hold, Release and Launch all measure from this point, so it must not change until the drag
    // is over.
    dragStartPos_ = world;
    PlayerAimDisplay::Begin(*this, world);
}

void PlayerMovement::Hold(Vec2 world, bool isTouch) {
    Vec2 drag = world - dragStartPos_;
    // The mouse's drag stops at the longest; a finger's is not clamped.
    if (!isTouch && drag.Length() > maxDragDistance) drag = drag.Normalized() * maxDragDistance;
    PlayerAimDisplay::Stretch(*this, world, drag, isTouch);

    // Measured after the mouse clamp. A finger's drag can be longer than the limit, so the
    // fraction passed below can exceed 1: a drag of 3 with a limit of 2 gives 1.5.
    const float d = drag.Length();
    if (d >= dragThreshold) {
        aimDirection_ = drag;
        PlayerAimDisplay::ShowAiming(*this, drag, d / maxDragDistance);
    } else {
        // A zero vector tells TurnIndicator and readers of aimDirection() that there is no aim.
        aimDirection_ = {};
        PlayerAimDisplay::ShowTooShort(*this);
    }
}

void PlayerMovement::Release(Vec2 world) {
    // Compares the unclamped drag with the threshold; limiting its length is left to LaunchVector.
    if ((world - dragStartPos_).Length() >= dragThreshold) {
        Launch(world);
    } else {
        CancelJump();
    }
}

// Ends the drag without spending a jump or touching the body.
void PlayerMovement::CancelJump() {
    isDragging = false;
    PlayerAimDisplay::Cancel(*this);
    engine::Log::Info("Jump canceled: Drag below threshold.");
}

// Splits the drag into a direction and a length capped at maxDragDistance, then scales the
// reversed direction by the curve and maxForce. For example, a drag of (3, 4) with a limit of 2
// has length 5, so d is 2 and u is (0.6, 0.8). The curve is read at 1; if it gives 1 there, a
// maxForce of 500 yields the impulse (-300, -400).
Vec2 PlayerMovement::LaunchVector(Vec2 drag) const {
    const float length = drag.Length();
    const float d = std::min(length, maxDragDistance);
    const Vec2 u = length > kTinyLength ? drag / length : Vec2{};
    // Besides a drag without direction, this catches a limit of 0, which would otherwise be
    // divided by on the next line.
    if ((u * d).Length() < kTinyLength) return {};
    const float strength = jumpCurve.Evaluate(d / maxDragDistance);
    return -u * strength * maxForce;
}

void PlayerMovement::Launch(Vec2 world) {
    // RevivePlayer left the frog floating with no gravity. The launch is what makes it fall, and
    // become mortal, again.
    if (isInvincible) {
        if (auto* body = rb_.Get()) body->gravityScale = 1.0f;
        isInvincible = false;
    }
    PlayerAimDisplay::DisableCancelMark(*this);
    if (currentJumps <= 0 && !allowInfiniteJumps) return;

    playerDidSuccesfulJump = false;
    isDragging = false;
    PlayerAimDisplay::ClearLine(*this);

    const Vec2 drag = world - dragStartPos_;
    if (auto* body = rb_.Get()) {
        // Clearing the old velocity makes the launch depend on the drag alone, so a second jump in
        // mid-air is as strong as one from rest.
        body->SetVelocity({});
        body->AddForce(LaunchVector(drag), engine::ForceMode2D::Impulse);
    }
    // With infinite jumps a launch can happen at zero; the test keeps the count from going
    // negative.
    if (currentJumps > 0) --currentJumps;
    // The run report reads this through launchCount(), so it counts real launches and not
    // cancelled drags.
    ++launchCount_;
    if (auto* inventory = inventoryManager.Get()) inventory->GetJumpCount().IncreaseJumpsAmount();
}

// ---- Contacts ---------------------------------------------------------------

void PlayerMovement::OnCollisionEnter(const engine::Collision& collision) {
    engine::GameObject* other = collision.gameObject;
    if (!other) return;
    if (other->CompareTag("Wall")) {
        // The first side contact knocks the frog back and ends the loop; contacts before it count
        // as landings.
        for (const engine::ContactPoint2D& contact : collision.contacts) {
            // The absolute value covers walls on both sides. A normal of (0.1, 0.99) is a landing,
            // while (-0.2, 0.98) is a side hit.
            if (std::abs(contact.normal.x) > kSideHitNormalX) {
                // Dropping the vertical part makes the push purely horizontal: a normal of (-0.9,
                // 0.4) becomes (-1, 0).
                KnockBack(Vec2{contact.normal.x, 0.0f}.Normalized());
                break;
            }
            PlaySound(aLanding);
            Play(effectLanding);
        }
    } else if (other->CompareTag("Death")) {
        KillPlayerAndTeleportToDeath();
    }
}

// Expects a horizontal unit vector: its length scales the impulse, and the comparison with (1, 0)
// below decides which way the effect turns.
void PlayerMovement::KnockBack(Vec2 direction) {
    PlaySound(aHitWall);
    if (auto* body = rb_.Get()) {
        // Stops the frog first, so the push has the same strength however fast it hit the wall.
        body->SetVelocity({});
        body->AddForce(direction * knockbackForce, engine::ForceMode2D::Impulse);
    }
    engine::Log::Info("KNOCKBACK DIRECTION: " + engine::ToString(direction));
    isKnockedBack_ = true;
    knockbackTimer_ = knockbackDuration;
    if (auto* effect = effectKnockback.Get()) {
        effect->transform().SetRotation(direction == Vec2{1.0f, 0.0f} ? -kKnockbackEffectTurn : kKnockbackEffectTurn);
        effect->Play();
    }
}

void PlayerMovement::OnCollisionStay(const engine::Collision&) {
    engine::Rigidbody2D* body = rb_.Get();
    if (!body || body->velocity().Length() >= kRestSpeed) return;
    if (!isPlayerDead && !isPlayerInStore)
        if (engine::Camera* cam = engine::Camera::main())
            engine::Tweens::Move(*cam->gameObject(),
                                 {transform().position().x + kCameraLeadX, kCameraHeight, kCameraDepth},
                                 kCameraFollowSeconds);
    // Runs for a dead or parked frog too. Death has set maxJumps to 0, so this refill gives a dead
    // frog nothing.
    currentJumps = maxJumps;
}

// ---- Death and revive -------------------------------------------------------

void PlayerMovement::Teleport(Vec3 position) {
    // A frog riding a moving platform would otherwise be carried off by it.
    if (gameObject()->parent()) gameObject()->SetParent(nullptr, true);
    transform().SetPosition(position);
}

void PlayerMovement::KillPlayerAndTeleportToDeath() {
    // The flag stays set until RevivePlayer clears it, so further "Death" contacts cannot run the
    // sequence twice.
    if (isDeathScreenOpened) return;
    PlayerAimDisplay::ClearLine(*this);
    if (isInvincible) return;

    PlaySound(aDeath);
    isPlayerDead = true;
    if (auto* body = rb_.Get()) {
        body->SetVelocity({});
        // Without gravity the frog stays where it is parked instead of falling out of the chamber.
        body->gravityScale = 0.0f;
    }
    if (auto* chamber = deathChamber.Get()) Teleport(chamber->transform().position());

    allowInfiniteJumps = false;
    // The maximum has to go to zero as well, or coming to rest would refill the jumps.
    maxJumps = 0;
    currentJumps = 0;
    PlayerAimDisplay::HidePrediction(*this);

    auto* gameOver = engine::FindObjectOfType<DeathScreen>();
    // ShowAtDeath comes before OpenDeathScreen, so the screen's object is already showing when it
    // opens. Either step is skipped if its object is not found.
    if (auto* menu = engine::FindObjectOfType<RunMenu>()) menu->ShowAtDeath();
    if (gameOver) gameOver->OpenDeathScreen();
    isDeathScreenOpened = true;
}

void PlayerMovement::RevivePlayer() {
    PlayerAimDisplay::HidePrediction(*this);
    isInvincible = true;
    engine::Rigidbody2D* body = rb_.Get();
    // Keeps the frog hanging at the revive point until the player launches it.
    if (body) body->gravityScale = 0.0f;
    isPlayerDead = false;
    if (body) body->SetVelocity({});

    Teleport(Vec3(previousJump, 0.0f));
    // Only x is tweened, so the camera keeps its height and depth. It starts after the teleport
    // because the target uses the frog's new position: at x 7 the camera goes to 8.
    if (engine::Camera* cam = engine::Camera::main())
        engine::Tweens::MoveX(*cam->gameObject(), transform().position().x + kReviveCameraLeadX,
                              kReviveCameraSeconds);

    // Death zeroed the maximum, so it is worked out again by the same rule as in Start.
    maxJumps = hasDoubleJump ? extraJump : 1;
    currentJumps = maxJumps;
    allowInfiniteJumps = false;

    Play(effectSmoke);
    // Cleared last; from here a new death can open the screen again.
    isDeathScreenOpened = false;
}

// ---- Other operations -------------------------------------------------------

void PlayerMovement::RestartSmoke() {
    if (engine::ParticleSystem* smoke = effectSmoke.Get()) {
        smoke->Stop();
        smoke->Play();
    }
}

void PlayerMovement::UpdateSkins() {
    PlayerLooks::CopyLooks(*this, true);
    PlayerLooks::ApplyTrail(*this);
}

void PlayerMovement::TriggePositionLogging() {
    if (GhostRecorder* recorder = positionLogger.Get()) recorder->StartWithTheRun();
}

void PlayerMovement::EnablePlayerPowerUp(int item) {
    if (item == 0) {
        hasDoubleJump = true;
    } else if (item == 1) {
        hasPrediction = true;
        maxJumps = extraJump;
        // Raising the current count too makes the extra jumps usable at once, without waiting for
        // the next rest.
        currentJumps = extraJump;
    }
}

void PlayerMovement::ZoomOutForDebug() {
    if (engine::Camera* cam = engine::Camera::main()) cam->SetOrthographicSize(kDebugOrthographicSize);
}

} // namespace game

// Registers members and callable actions under string names, which have to stay in step with the
// content that uses them. Run state such as currentJumps and isInvincible is not registered, so it
// starts from its in-class values.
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
    // Start overwrites whatever is loaded here with extraJump or 1, depending on hasDoubleJump.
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
