#pragma once
// The frog. The player drags on the screen to aim and releases to launch it
// with one impulse, opposite to the drag like a slingshot; the strength follows
// `jumpCurve` of the drag length. Drags are measured through a camera that
// never moves (`staticGameCamera`), so they are screen distances even while
// the main camera follows the frog.
//
// Jumps refill whenever the frog comes to rest on something. Side hits on
// "Wall" colliders knock it back; a "Death" contact runs the death sequence
// (unless invincible after a revive). It also picks the frog's sprites by its
// velocity, applies the equipped skin, costume and trail (PlayerLooks), and
// draws the aiming line with an optional trajectory preview (PlayerAimDisplay).

#include "engine/audio/AudioClip.hpp"
#include "engine/core/Color.hpp"
#include "engine/content/ContentAccess.hpp"
#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Vector.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/LineRenderer.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/util/Curve.hpp"
#include "engine/util/Gradient.hpp"
#include "game/profile/CosmeticsWearer.hpp"
#include "game/profile/InventoryManager.hpp"
#include "game/player/GhostRecorder.hpp"
#include "game/player/JumpPrediction.hpp"
#include "game/player/PlayerInput.hpp"
#include "game/player/PlayerLooks.hpp"
#include "game/cosmetics/PlayerSprite.hpp"
#include "game/cosmetics/PlayerTrail.hpp"

#include <memory>
#include <string>
#include <utility>

namespace game {

class PlayerMovement : public CosmeticsWearer {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // Launch.
    float maxForce = 500.0f;
    /// Strength factor for the drag fraction 0..1.
    engine::Curve jumpCurve;
    /// Longest effective drag (world units); replaced every frame by the device setting.
    float maxDragDistance = 3.0f;
    /// Shortest drag that launches.
    float dragThreshold = 0.5f;
    engine::Color lineColor{1.0f, 0.0f, 0.0f, 1.0f};
    /// Line colour by drag fraction.
    engine::Gradient lineColorGradient;
    float knockbackForce = 300.0f;
    /// Input is blocked this long after a knockback (seconds).
    float knockbackDuration = 0.2f;
    int maxJumps = 1;
    /// Jumps after a refill with the double jump.
    int extraJump = 2;
    bool hasDoubleJump = false;
    bool hasPrediction = false;
    bool allowInfiniteJumps = false;
    /// A camera that never moves: every drag position is converted through it.
    engine::Ref<engine::Camera> staticGameCamera;

    // Scene references.
    engine::Ref<engine::LineRenderer> lineRenderer;
    engine::Ref<engine::SpriteRenderer> cancelJumpSprite;
    engine::Ref<engine::GameObject> aimIndicator;
    engine::Ref<engine::GameObject> aimPivot;
    engine::Ref<engine::GameObject> invincibleBubble;
    engine::Ref<engine::GameObject> jumpAmountInterfaceContainer;
    /// The two jump images (anything that shows a sprite: a UI image or a sprite renderer).
    engine::Ref<engine::GameObject> jumpOne;
    engine::Ref<engine::GameObject> jumpTwo;
    std::shared_ptr<const engine::Sprite> indicatorFill;
    std::shared_ptr<const engine::Sprite> indicatorEmpty;
    engine::Ref<JumpPrediction> jumpPrediction;
    engine::Ref<engine::ParticleSystem> effectKnockback;
    engine::Ref<engine::ParticleSystem> effectLanding;
    engine::Ref<engine::ParticleSystem> effectCombo;
    engine::Ref<engine::ParticleSystem> effectSmoke;
    engine::Ref<engine::SpriteRenderer> pSkin;
    engine::Ref<engine::SpriteRenderer> pCostume;
    /// The object with the trail renderer.
    engine::Ref<engine::GameObject> trailRenderer;
    engine::Ref<engine::ParticleSystem> trailEffect;
    std::shared_ptr<engine::AudioClip> aHitWall;
    std::shared_ptr<engine::AudioClip> aLanding;
    std::shared_ptr<engine::AudioClip> aDeath;
    /// Where the dead frog is parked, outside the level.
    engine::Ref<engine::GameObject> deathChamber;
    /// The ghost recorder on the frog.
    engine::Ref<GhostRecorder> positionLogger;
    engine::Ref<InventoryManager> inventoryManager;

    // Equipped cosmetics (may be empty) and the sprites in use.
    std::shared_ptr<const PlayerSprite> playerGetSkin;
    std::shared_ptr<const PlayerSprite> playerGetCostune;
    std::shared_ptr<const PlayerTrail> pTrail;
    std::shared_ptr<const engine::Sprite> pIdle, pJump, pFall, pSuccess;
    std::shared_ptr<const engine::Sprite> cIdle, cJump, cFall, cSuccess;

    // Run state.
    int currentJumps = 0;
    bool isDragging = false;
    /// Set by a revive until the next launch: no death.
    bool isInvincible = false;
    /// Where the frog last scored: the revive point.
    engine::Vec2 previousJump;
    /// Show the success pose (set when a landing scores).
    bool playerDidSuccesfulJump = false;
    /// No input and no camera move.
    bool isPlayerDead = false;
    /// The death screen was opened and no revive followed.
    bool isDeathScreenOpened = false;
    /// Parked in the store or home screen: no camera move on landing.
    bool isPlayerInStore = false;

    // The profile hub's wardrobe dresses the frog through these.
    void WearSkin(std::shared_ptr<const PlayerSprite> skin) override { playerGetSkin = std::move(skin); }
    void WearCostume(std::shared_ptr<const PlayerSprite> costume) override { playerGetCostune = std::move(costume); }
    void WearTrail(std::shared_ptr<const PlayerTrail> trail) override { pTrail = std::move(trail); }
    void RestartSmoke() override;
    /// Copies the equipped assets into the sprites in use and applies the trail.
    void UpdateSkins() override;
    /// Puts the frog back at `previousJump`, floating and invincible until its next launch.
    void RevivePlayer();
    /// The death sequence.
    void KillPlayerAndTeleportToDeath();
    /// Run start: turns ghost recording on and starts the ghosts, once per scene.
    void TriggePositionLogging();
    /// 0: double jump; 1: trajectory preview and extra jumps; other values nothing.
    void EnablePlayerPowerUp(int item);
    void ZoomOutForDebug();

    /// The impulse for a drag vector (world units): opposite to the drag.
    engine::Vec2 LaunchVector(engine::Vec2 drag) const;

    bool isKnockedBack() const { return isKnockedBack_; }
    engine::Vec2 aimDirection() const { return aimDirection_; }
    engine::Rigidbody2D* body() const { return rb_.Get(); }
    /// Launches since this frog was made.
    int launchCount() const { return launchCount_; }

    void Start() override;
    void Update() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnCollisionStay(const engine::Collision& collision) override;

private:
    DAYLILY_CONTENT_ACCESS

    void HandleInput(const PointerSample& pointer);
    void Press(engine::Vec2 world);
    void Hold(engine::Vec2 world, bool isTouch);
    void Release(engine::Vec2 world);
    void Launch(engine::Vec2 world);
    void CancelJump();
    void KnockBack(engine::Vec2 direction);
    void ShowJumpIndicator();
    /// Moves the frog out of any parent (a moving platform) and to `position`.
    void Teleport(engine::Vec3 position);
    engine::Vec2 ToWorld(engine::Vec2 screen) const;
    bool IsPointerOverUI() const;

    std::string ignoreTag = "IgnoreElement";
    /// UI elements on these layers (bit per layer) do not block input.
    int ignoreLayer = 0;

    engine::Ref<engine::Rigidbody2D> rb_;
    engine::Vec2 dragStartPos_;
    engine::Vec2 aimDirection_;
    bool isKnockedBack_ = false;
    float knockbackTimer_ = 0.0f;
    PlayerLooks looks_;
    int launchCount_ = 0;
};

} // namespace game
