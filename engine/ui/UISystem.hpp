#pragma once
// The UI's part of the frame loop. Add it to the engine AFTER the
// InputSystem, so it reads the pointer state of the same frame:
//
//     engine.AddSystem(std::make_unique<engine::InputSystem>());
//     engine.AddSystem(std::make_unique<engine::UISystem>());
//     engine.AddSystem(std::make_unique<engine::RenderSystem>()); // any place
//
// Each frame:
//   OnFrameBegin  layout pass (canvas placement, anchors); then the pointers:
//                 finger 0 (pointer 0) and the mouse (pointer -1) are cast
//                 into the canvases and their events sent (EventSystem.hpp),
//                 before any Update sees the frame; then the frame's typed
//                 text and keys (InputSystem::typing) go to the focused input
//                 field: Backspace removes a character, Return ends the edit.
//   draw          as a DrawSource of the RenderSystem (registered at the first
//                 frame): another layout pass, then every canvas' graphics as
//                 overlay commands (screen-space canvases) or world commands
//                 for the cameras that see the canvas' layer (world space).
// Everything works headless: layout, casts, clicks, drags and the draw list
// need no window.
//
// Only what changed is redone. The engine tells the system of every change
// to an object (ObjectChange): one in a canvas' tree marks that canvas for
// layout, and a layout pass lays out only the marked ones (a pass that moves
// something leaves its canvas marked, so passes run until one changes
// nothing, as if every pass had laid out everything). The root canvases are
// kept until a change can alter them (RootCanvasList). A pointer is cast
// again only when it moved, pressed or let go, or the interface changed
// since its last cast (InterfaceVersion); else its last hits stand.
// Graphic::raycastTarget and CanvasGroup::blocksRaycasts are plain fields:
// a change to them is read at the pointer's next cast.
//
// While a finger is down the mouse sends no events (a touch screen that also
// reports a mouse would click twice). The mouse is cast (IsPointerOverUI(-1))
// only once it has moved or pressed.

#include "engine/core/EngineSystem.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/DrawSource.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RootCanvasList.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class Camera;
class InputField;

class UISystem : public EngineSystem, public DrawSource {
public:
    /// The running engine's UI system; null when it has none.
    static UISystem* Find();

    UISystem();

    EventSystem& events() { return events_; }
    const EventSystem& events() const { return events_; }

    /// Every UI element under the screen point that takes the pointer, front
    /// to back, each with its object, tag and layer.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const { return events_.RaycastAll(screenPosition); }
    /// Pointer -1 (mouse) or 0 (finger 0) was over a UI element this frame.
    bool IsPointerOverUI(int pointerId) const { return events_.IsPointerOverUI(pointerId); }

    /// An input field has the focus: the window should collect typed text.
    bool WantsTextInput() const;
    InputField* focusedField() const;
    /// Gives the focus to a field (null: none); the field losing it ends its edit.
    void SetFocus(InputField* field);

    /// The screen point at the centre of the interface object at a scene path
    /// (FindByScenePath), laid out now; nothing, with one warning naming the
    /// path, when the path names nothing or an object outside any canvas.
    /// Scripted taps land here.
    std::optional<Vec2> LocateTap(const std::string& path);

    /// Places canvases and brings every RectTransform in step now, marked
    /// or not.
    void LayoutNow();
    /// Places canvases and lays out the ones marked for it (the frame's passes).
    void LayoutChanged();
    /// True when the object's root canvas is laid out and nothing in it has
    /// changed since: laying out any part of it would change nothing.
    bool IsLaidOut(const GameObject& object);
    /// The active root canvases in scene order, kept between changes.
    const std::vector<Canvas*>& RootCanvases() { return roots_.Get(); }
    /// Goes up whenever something a pointer cast reads may have changed: an
    /// object in or above a canvas, or where a canvas that is read through a
    /// camera stands.
    uint64_t InterfaceVersion();

    /// Adds every canvas' commands to a list (the RenderSystem calls it each frame).
    void EmitDraws(DrawList& list) override;
    /// Lays out as drawing would have: what game code reads stays the same.
    void OnDrawsSkipped() override { LayoutChanged(); }

    void OnFrameBegin() override;
    bool WantsObjectChanges() const override { return true; }
    void OnObjectChanged(GameObject& object, ObjectChange change) override;
    void OnObjectFreed(GameObject& object) override;
    void OnSceneUnloaded() override { roots_.Invalidate(); }

private:
    /// What a cast through a canvas depends on besides the tree: its order,
    /// its mode and, read through a camera, where it and the camera stand.
    struct CastView {
        const Canvas* canvas = nullptr;
        int sortingOrder = 0;
        RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
        const Camera* camera = nullptr;
        Vec3 position, scale, cameraPosition;
        float rotation = 0.0f, cameraSize = 0.0f;
        int screenWidth = 0, screenHeight = 0;
        bool operator==(const CastView&) const = default;
    };

    void ProcessPointers();
    void ProcessTyping();
    void ConnectInput();
    /// Marks what a change to the object touches; `tree`: the change may
    /// reach canvases below it too (it was switched, moved or destroyed).
    void NoteChange(GameObject& object, bool tree);
    void PollFittedTexts();
    void LayOut(bool everything);

    EventSystem events_;
    RootCanvasList roots_;
    uint64_t interfaceVersion_ = 0;
    std::vector<CastView> castViews_;
    bool registeredSource_ = false;
    bool mouseSeen_ = false;
    Vec2 lastMouse_;
    Ref<InputField> focused_;
};

} // namespace engine
