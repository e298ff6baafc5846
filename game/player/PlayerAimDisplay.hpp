#pragma once
// What the frog shows while the player aims: the aiming line from the press
// to the finger (coloured by the drag's strength), the cancel mark at the
// press, the arrow turned to the drag, and the trajectory preview. It draws
// with the frog's scene references and keeps no state of its own.
//
// The line is drawn in the moving world but the drag is measured through the
// static camera, so every point is shifted by (main camera - static camera):
// the line stays under the finger while the main camera follows the frog.

#include "engine/core/Color.hpp"
#include "engine/core/Vector.hpp"

namespace game {

class PlayerMovement;

class PlayerAimDisplay {
public:
    static constexpr int kLineSortingOrder = 1000;
    /// Width of a line made when the scene gives none.
    static constexpr float kLineWidth = 0.05f;
    /// The cancel mark fades to this while a release would launch.
    static constexpr float kCancelAlphaWhileAiming = 0.5f;

    /// Takes the frog's line, or one on its object, or makes one; empties it.
    static void Prepare(PlayerMovement& frog);
    /// A press at `world` (through the static camera): the line and the cancel mark start there.
    static void Begin(PlayerMovement& frog, engine::Vec2 world);
    /// Moves the line's end: to the finger for touch, to the start plus `drag` for the mouse.
    static void Stretch(PlayerMovement& frog, engine::Vec2 world, engine::Vec2 drag, bool isTouch);
    /// A drag long enough to launch, at `fraction` of the longest: colour, arrow and preview.
    static void ShowAiming(PlayerMovement& frog, engine::Vec2 drag, float fraction);
    /// A drag too short to launch: clear line, no arrow, opaque cancel mark, no preview.
    static void ShowTooShort(PlayerMovement& frog);
    /// The drag was cancelled: no line, no cancel mark.
    static void Cancel(PlayerMovement& frog);
    static void ClearLine(PlayerMovement& frog);
    static void DisableCancelMark(PlayerMovement& frog);
    /// Turns the arrow about its pivot to `aimDirection` while dragging; hides it otherwise.
    static void TurnIndicator(PlayerMovement& frog, bool isDragging, engine::Vec2 aimDirection);
    static void HidePrediction(PlayerMovement& frog);

private:
    static engine::Vec2 LineShift(const PlayerMovement& frog);
    static void SetLineColor(PlayerMovement& frog, engine::Color c);
    static void SetCancelAlpha(PlayerMovement& frog, float alpha);
};

} // namespace game
