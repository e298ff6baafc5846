/*
 * Draws the aim feedback straight onto the frog's own renderers and objects. Prepare has to run
 * first, so that a line exists; Begin then gives it two points, and Stretch moves the second one
 * as the pointer moves. ShowAiming and ShowTooShort switch between the two looks of a drag, and
 * Cancel or ClearLine empties the line. Most scene references are checked before use, so a scene
 * may leave them out.
 */
#include "game/player/PlayerAimDisplay.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/util/Mathf.hpp"
#include "game/player/PlayerMovement.hpp"

#include <cmath>

namespace game {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.Get()) o->SetActive(active);
}
} // namespace

void PlayerAimDisplay::Prepare(PlayerMovement& frog) {
    if (!frog.lineRenderer) frog.lineRenderer = frog.gameObject()->GetComponent<engine::LineRenderer>();
    if (!frog.lineRenderer) {
        // The new line sits on a child object, leaving the frog's own object without an added
        // component.
        auto* holder = engine::GameObject::Create("JumpLineRenderer", frog.gameObject());
        auto* made = holder->AddComponent<engine::LineRenderer>();
        made->SetMaterial(std::make_shared<engine::Material>("JumpLine", "Sprites/Default"));
        made->SetWidthMultiplier(kLineWidth);
        frog.lineRenderer = made;
    }
    engine::LineRenderer* line = frog.lineRenderer.Get();
    line->SetPositionCount(0);
    line->SetColors(frog.lineColor, frog.lineColor);
    line->SetSortingOrder(kLineSortingOrder);
    line->SetUseWorldSpace(true);
}

// With the main camera at (10, 2) and the static one at (0, 2), the shift is (10, 0), so a press
// at (1, 1) is drawn at (11, 1). If either camera is absent, points are not shifted.
Vec2 PlayerAimDisplay::LineShift(const PlayerMovement& frog) {
    const engine::Camera* main = engine::Camera::main();
    const engine::Camera* fixed = frog.staticGameCamera.Get();
    if (!main || !fixed) return {};
    return (main->transform().position() - fixed->transform().position()).XY();
}

void PlayerAimDisplay::Begin(PlayerMovement& frog, Vec2 world) {
    SetActive(frog.aimIndicator, false);
    const Vec3 start(world + LineShift(frog), 0.0f);
    // Two equal points make a line of no length, and give Stretch the second point it needs.
    if (auto* line = frog.lineRenderer.Get()) line->SetPositions({start, start});
    if (auto* cancel = frog.cancelJumpSprite.Get()) {
        cancel->transform().SetPosition(start);
        cancel->SetEnabled(true);
        SetCancelAlpha(frog, 1.0f);
    }
}

void PlayerAimDisplay::Stretch(PlayerMovement& frog, Vec2 world, Vec2 drag, bool isTouch) {
    engine::LineRenderer* line = frog.lineRenderer.Get();
    // Fewer than two points means the line was cleared or never begun, so a drag cannot bring it
    // back without a new Begin.
    if (!line || line->positionCount() < 2) return;
    if (isTouch) line->SetPosition(1, Vec3(world + LineShift(frog), 0.0f));
    else line->SetPosition(1, line->GetPosition(0) + Vec3(drag, 0.0f));
}

void PlayerAimDisplay::ShowAiming(PlayerMovement& frog, Vec2 drag, float fraction) {
    SetLineColor(frog, frog.lineColorGradient.Evaluate(fraction));
    SetActive(frog.aimIndicator, true);
    SetCancelAlpha(frog, kCancelAlphaWhileAiming);
    if (frog.hasPrediction)
        if (auto* preview = frog.jumpPrediction.Get())
            if (auto* body = frog.body()) preview->ShowPrediction(body->position(), frog.LaunchVector(drag));
}

void PlayerAimDisplay::ShowTooShort(PlayerMovement& frog) {
    // Only the colour goes clear; the points stay, so ShowAiming can make the line visible again
    // within the same drag.
    SetLineColor(frog, Color{0.0f, 0.0f, 0.0f, 0.0f});
    SetActive(frog.aimIndicator, false);
    SetCancelAlpha(frog, 1.0f);
    HidePrediction(frog);
}

void PlayerAimDisplay::Cancel(PlayerMovement& frog) {
    // The arrow and the preview are not touched here; TurnIndicator with isDragging false and
    // HidePrediction turn them off.
    ClearLine(frog);
    if (auto* cancel = frog.cancelJumpSprite.Get()) {
        cancel->SetEnabled(false);
        SetCancelAlpha(frog, 1.0f);
    }
}

void PlayerAimDisplay::ClearLine(PlayerMovement& frog) {
    if (auto* line = frog.lineRenderer.Get()) line->SetPositionCount(0);
}

void PlayerAimDisplay::DisableCancelMark(PlayerMovement& frog) {
    if (auto* cancel = frog.cancelJumpSprite.Get()) cancel->SetEnabled(false);
}

void PlayerAimDisplay::TurnIndicator(PlayerMovement& frog, bool isDragging, Vec2 aimDirection) {
    engine::GameObject* arrow = frog.aimIndicator.Get();
    if (!arrow) return;
    if (!isDragging) {
        arrow->SetActive(false);
        return;
    }
    const float target = engine::Mathf::Atan2Deg(aimDirection.y, aimDirection.x);
    engine::Transform& t = arrow->transform();
    // The turn still missing from the present rotation, in degrees: an arrow at 30 aimed along (0,
    // 1) gets 90 - 30 = 60. Repeating the same direction gives 0, so the position does not creep
    // from call to call.
    const float delta = target - t.rotation();
    if (engine::GameObject* pivot = frog.aimPivot.Get()) {
        // Swing the arrow's position about the pivot by the same angle it turns.
        const Vec3 centre = pivot->transform().position();
        const Vec3 offset = t.position() - centre;
        const float rad = delta * engine::Mathf::Deg2Rad;
        const float c = std::cos(rad), s = std::sin(rad);
        // A plane rotation of the offset: with delta 90, an arrow at pivot + (1, 0) moves to pivot
        // + (0, 1). Its depth is kept.
        t.SetPosition({centre.x + offset.x * c - offset.y * s, centre.y + offset.x * s + offset.y * c, t.position().z});
    }
    t.SetRotation(target);
}

void PlayerAimDisplay::HidePrediction(PlayerMovement& frog) {
    if (auto* preview = frog.jumpPrediction.Get()) preview->HidePrediction();
}

void PlayerAimDisplay::SetLineColor(PlayerMovement& frog, Color c) {
    if (auto* line = frog.lineRenderer.Get()) line->SetColors(c, c);
}

void PlayerAimDisplay::SetCancelAlpha(PlayerMovement& frog, float alpha) {
    engine::SpriteRenderer* cancel = frog.cancelJumpSprite.Get();
    if (!cancel) return;
    // Changes only the alpha, so the mark keeps the tint it has.
    Color c = cancel->color();
    c.a = alpha;
    cancel->SetColor(c);
}

} // namespace game
