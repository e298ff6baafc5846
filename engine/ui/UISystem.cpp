/*
 * Drives layout, pointer casts, typed text and drawing over one list of root canvases. Object
 * changes mark the outermost canvas and raise a version counter; LayOut later clears the mark and
 * lays that canvas out, while the pointer code hands the counter to the event system with each
 * pointer. OnFrameBegin lays out before it processes pointers, so casts meet current places, and
 * handles pointers before typing, so a press that moves the focus decides which field gets the
 * frame's text. EmitDraws lays out again, since elements may have moved after the frame began.
 */
#include "engine/ui/UISystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasTraversal.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

UISystem* UISystem::Find() {
    Engine* e = Engine::TryInstance();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

namespace {

// The canvas that lays the object out: the outermost one on it or above it.
Canvas* OutermostCanvas(const GameObject& object) {
    Canvas* outer = nullptr;
    // Does not stop at the first hit: for canvas A over canvas B over a button, B is found first
    // and then replaced by A.
    for (const GameObject* at = &object; at; at = at->parent())
        if (auto* c = at->GetComponent<Canvas>()) outer = c;
    return outer;
}

} // namespace

UISystem::UISystem() {
    ConnectInput();
    // Elements made before the system: their moves count from now on.
    if (Engine* engine = Engine::TryInstance())
        for (Component* c : engine->ComponentsOf<RectTransform>())
            if (c) c->transform().Watch();
}

void UISystem::ConnectInput() {
    InputSystem* input = InputSystem::Find();
    // A locator that is already set stays. This also makes the call repeated from OnFrameBegin
    // cheap; that call covers an InputSystem that was not there at construction.
    if (!input || input->hasTapLocator()) return;
    // Looked up at each tap, so a locator never outlives the system it calls.
    input->SetTapLocator([](const std::string& path) -> std::optional<Vec2> {
        UISystem* ui = UISystem::Find();
        return ui ? ui->LocateTap(path) : std::nullopt;
    });
}

std::optional<Vec2> UISystem::LocateTap(const std::string& path) {
    GameObject* target = FindByScenePath(path);
    if (!target) {
        Log::Warning("Input script: tap {0}: nothing has that scene path; the tap is skipped", path);
        return std::nullopt;
    }
    auto* rect = target->GetComponent<RectTransform>();
    Canvas* canvas = target->GetComponentInParent<Canvas>();
    if (!rect || !canvas) {
        Log::Warning("Input script: tap {0}: not an interface object on a canvas; the tap is skipped", path);
        return std::nullopt;
    }
    // The corners read below must be current, so every root canvas is laid out, marked or not.
    LayoutNow();
    Vec3 centre;
    // Each corner adds a quarter: x values 0, 0, 200 and 200 average to 100. A rotated rectangle
    // works the same way.
    for (const Vec3& corner : rect->GetWorldCorners()) centre = centre + corner * 0.25f;
    // The nearest canvas may be nested in another, so its root does the mapping.
    return canvas->rootCanvas()->WorldToScreen(centre);
}

InputField* UISystem::focusedField() const { return focused_.Get(); }

bool UISystem::WantsTextInput() const {
    InputField* f = focused_.Get();
    // Holding a reference is not enough: the field may have been disabled or its object switched
    // off since it got the focus.
    return f && f->isFocused() && f->isActiveAndEnabled();
}

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    // Stored before the callbacks run, so focusedField() already gives the new field inside them,
    // and a nested SetFocus to that field returns at once.
    focused_ = field;
    if (old) old->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
}

void UISystem::LayoutNow() { LayOut(true); }

void UISystem::LayoutChanged() { LayOut(false); }

void UISystem::LayOut(bool everything) {
    // Comes before the loop, so a fitter whose text changed has marked its canvas by the time the
    // marks are tested.
    PollFittedTexts();
    // By index: a canvas' layout changes no tree, but a pass must not trust
    // an iterator over a list it may find again.
    const std::vector<Canvas*>& canvases = roots_.Get();
    for (size_t i = 0; i < canvases.size(); ++i) {
        Canvas& canvas = *canvases[i];
        canvas.UpdateRootPlacement(); // cheap, and marks the canvas when the screen or its camera moved it
        // Tested after the placement above, which may only now have set the mark.
        if (!everything && !canvas.layoutDirty()) continue;
        // Cleared first: whatever this pass moves marks it again, for one more pass.
        canvas.ClearLayoutDirty();
        UILayout::LayoutTree(*canvas.gameObject());
    }
}

bool UISystem::IsLaidOut(const GameObject& object) {
    PollFittedTexts();
    Canvas* outer = OutermostCanvas(object);
    // A canvas outside the root list gets no layout pass, so an unset mark on it proves nothing;
    // hence the last check.
    return outer && !outer->layoutDirty() && roots_.Contains(outer);
}

void UISystem::PollFittedTexts() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    const std::vector<Component*>& fitters = engine->ComponentsOf<ContentSizeFitter>();
    for (size_t i = 0; i < fitters.size(); ++i) {
        auto* fitter = static_cast<ContentSizeFitter*>(fitters[i]);
        if (!fitter || !fitter->isActiveAndEnabled()) continue;
        // False, because new text changes no hierarchy: the canvases below need no search.
        if (fitter->TextChanged()) NoteChange(*fitter->gameObject(), false);
    }
}

// Components and Hierarchy changes go on to NoteChange, which can drop the cached root list.
// Placement and Labels return early: a moved or relabelled object leaves the set of roots as it
// was, so marking its canvas and raising the version is enough.
void UISystem::OnObjectChanged(GameObject& object, ObjectChange change) {
    switch (change) {
    case ObjectChange::Components:
        // An object that has just gained a RectTransform may not be watched yet; its later moves
        // have to be reported as Placement.
        if (!object.transform().watched() && object.GetComponent<RectTransform>()) object.transform().Watch();
        [[fallthrough]];
    case ObjectChange::Hierarchy:
        break;
    case ObjectChange::Placement:
    case ObjectChange::Labels:
        // Where an element is, or what its hits report: its canvas, and the casts.
        if (Canvas* outer = OutermostCanvas(object)) {
            outer->MarkLayoutDirty();
            ++interfaceVersion_;
        }
        return;
    }
    NoteChange(object, change == ObjectChange::Hierarchy);
}

void UISystem::OnObjectFreed(GameObject& object) {
    // Every object of a freed tree is told: its own canvases are enough here.
    NoteChange(object, false);
}

void UISystem::NoteChange(GameObject& object, bool tree) {
    bool touched = false;
    if (Canvas* outer = OutermostCanvas(object)) {
        outer->MarkLayoutDirty();
        touched = true;
    }
    // Can the set of root canvases change? Only if the object holds canvases.
    bool holdsCanvas = false;
    Engine* engine = Engine::TryInstance();
    // Goes through the engine's canvases instead of the subtree, so the cost follows the number of
    // canvases and not of descendants. An object without children, or a change that stays on the
    // object, needs only the check of its own components.
    if (tree && object.childCount() > 0 && engine) {
        const std::vector<Component*>& canvases = engine->ComponentsOf<Canvas>();
        for (size_t i = 0; i < canvases.size(); ++i) {
            auto* canvas = static_cast<Canvas*>(canvases[i]);
            if (!canvas || !canvas->gameObject()->IsChildOf(&object)) continue;
            // After a move or a switch this canvas may itself be a root, so the mark on the outer
            // canvas alone would not get it laid out.
            canvas->MarkLayoutDirty();
            holdsCanvas = true;
        }
    } else {
        holdsCanvas = object.GetComponent<Canvas>() != nullptr;
    }
    if (holdsCanvas) roots_.Invalidate();
    // An object neither in a canvas nor holding one leaves the version alone, so pointer hits stay
    // valid while the rest of the scene changes.
    if (touched || holdsCanvas) ++interfaceVersion_;
}

// Compares each root canvas with the view kept from the previous call and raises the counter once,
// however many differ. A camera whose orthographic size goes from 5 to 6, for example, makes the
// views of its canvases unequal although no object in them changed.
uint64_t UISystem::InterfaceVersion() {
    const std::vector<Canvas*>& canvases = roots_.Get();
    // Compared before the resize: when the last of three canvases goes, the other two still match
    // and only the size shows the change.
    bool changed = castViews_.size() != canvases.size();
    castViews_.resize(canvases.size());
    for (size_t i = 0; i < canvases.size(); ++i) {
        const Canvas& c = *canvases[i];
        CastView v;
        v.canvas = &c;
        v.sortingOrder = c.sortingOrder;
        v.renderMode = c.renderMode;
        // Without an event camera the fields below keep their defaults, so moving such a canvas
        // makes no difference here.
        if (const Camera* camera = c.eventCamera()) {
            // Read through a camera: the hits move when the canvas or the camera does.
            const Transform& t = c.transform();
            v.camera = camera;
            v.position = t.position();
            v.rotation = t.rotation();
            v.scale = t.lossyScale();
            v.cameraPosition = camera->transform().position();
            v.cameraSize = camera->orthographicSize();
            v.screenWidth = Screen::width;
            v.screenHeight = Screen::height;
        }
        if (!(castViews_[i] == v)) {
            castViews_[i] = v;
            changed = true;
        }
    }
    if (changed) ++interfaceVersion_;
    return interfaceVersion_;
}

void UISystem::OnFrameBegin() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    // Tried each frame until a RenderSystem exists, so the order in which systems are added does
    // not matter; the flag prevents adding the source twice.
    if (!registeredSource_) {
        if (auto* render = engine->GetSystem<RenderSystem>()) {
            render->AddSource(this);
            registeredSource_ = true;
        }
    }
    ConnectInput();
    LayoutChanged();
    ProcessPointers();
    ProcessTyping();
}

void UISystem::ProcessPointers() {
    InputSystem* input = InputSystem::Find();
    EventSystem::PointerFrame touch, mouse;
    if (input) {
        if (input->touchActive()) {
            Touch t = input->touch();
            touch.present = true;
            touch.position = t.position;
            touch.pressed = t.phase == TouchPhase::Began;
            touch.released = t.phase == TouchPhase::Ended;
            touch.canceled = t.phase == TouchPhase::Canceled;
        }
        Vec2 mp = input->mousePosition();
        if (input->mouseDown() || input->mouseHeld() || input->mouseUp() || mp != lastMouse_) mouseSeen_ = true;
        lastMouse_ = mp;
        mouse.present = mouseSeen_;
        mouse.position = mp;
        mouse.pressed = input->mouseDown();
        mouse.released = input->mouseUp();
        mouse.dispatch = !touch.present;
    }

    // Taken before any events go out. If field A has the focus and the press lands on field B,
    // whose events take the focus, the focus is no longer A and the check below leaves B alone. If
    // the press lands on a button, A still has the focus and loses it.
    InputField* focusedBefore = focused_.Get();
    auto process = [&](int id, const EventSystem::PointerFrame& frame) {
        // Asked per pointer: the first pointer's events may have changed the interface.
        events_.Process(id, frame, InterfaceVersion());
        // A press that did not go to the focused field takes the focus away from it.
        if (frame.present && frame.pressed && frame.dispatch && focused_ && focused_.Get() == focusedBefore) {
            const PointerEventData* d = events_.Pointer(id);
            // A press on empty space gives null here, which differs from the field's object, so it
            // ends the edit too.
            GameObject* press = d ? d->pointerPress.Get() : nullptr;
            if (press != focused_->gameObject()) SetFocus(nullptr);
        }
    };
    process(PointerEventData::kFinger0, touch);
    process(PointerEventData::kMouse, mouse);
}

void UISystem::ProcessTyping() {
    InputSystem* input = InputSystem::Find();
    if (!input) return;
    for (const InputEvent& item : input->typing()) {
        // Fetched again for each item, since an earlier one may have ended the edit. After Return,
        // the rest of the frame's typing is dropped. Repeats of a held Return are ignored.
        InputField* field = focused_.Get();
        if (!field || !field->isActiveAndEnabled()) break;
        if (item.action == InputEvent::Action::Text) {
            field->Type(item.text);
        } else if (item.key == KeyCode::Backspace) {
            field->Backspace();
        } else if (item.key == KeyCode::Return && !item.repeat) {
            SetFocus(nullptr); // Return ends the edit
        }
    }
}

void UISystem::EmitDraws(DrawList& list) {
    LayoutChanged();
    std::vector<DrawCommandData> scratch;
    // Runs on across canvases: if the first emits three commands (0 to 2), the next starts at 3,
    // so canvases with equal sortingOrder keep their traversal order.
    int overlayOrder = 0;
    for (const CanvasContents& contents : CanvasTraversal::Collect()) {
        const Canvas& canvas = *contents.canvas;
        bool screen = canvas.DrawsInScreenSpace();
        for (const UIElement& e : contents.elements) {
            // Fully faded groups are skipped before their graphics build any commands.
            if (e.group.alpha <= 0.0f) continue;
            UIDrawContext ctx;
            ctx.space = screen ? DrawSpace::Screen : DrawSpace::World;
            ctx.canvas = &canvas;
            ctx.alpha = e.group.alpha;
            // Clip rectangles are screen-space; a world-space canvas is drawn unclipped.
            if (screen && e.clip) ctx.clip = DrawRect{e.clip->x, e.clip->y, e.clip->width, e.clip->height};
            // One buffer serves all graphics; clearing it keeps the previous graphic's commands
            // from being added again.
            scratch.clear();
            e.graphic->CollectDraws(ctx, scratch);
            for (DrawCommandData& d : scratch) {
                if (screen) list.AddOverlay(canvas.sortingOrder, overlayOrder++, std::move(d));
                else
                    list.AddWorldForEachCamera(canvas.gameObject()->layer(), canvas.sortingLayer, canvas.sortingOrder,
                                               canvas.transform().position().z, d);
            }
        }
    }
}

} // namespace engine
