#include "engine/ui/UISystem.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/Find.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasTraversal.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UILayout.hpp"

namespace engine {

UISystem* UISystem::Find() {
    Engine* e = Engine::TryInstance();
    return e ? e->GetSystem<UISystem>() : nullptr;
}

UISystem::UISystem() { ConnectInput(); }

void UISystem::ConnectInput() {
    InputSystem* input = InputSystem::Find();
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
    LayoutNow();
    Vec3 centre;
    for (const Vec3& corner : rect->GetWorldCorners()) centre = centre + corner * 0.25f;
    return canvas->rootCanvas()->WorldToScreen(centre);
}

InputField* UISystem::focusedField() const { return focused_.Get(); }

bool UISystem::WantsTextInput() const {
    InputField* f = focused_.Get();
    return f && f->isFocused() && f->isActiveAndEnabled();
}

void UISystem::SetFocus(InputField* field) {
    InputField* old = focused_.Get();
    if (old == field) return;
    focused_ = field;
    if (old) old->OnFocusChanged(false);
    if (field) field->OnFocusChanged(true);
}

void UISystem::LayoutNow() {
    CanvasTraversal::ForEachRootCanvas([](Canvas& canvas) {
        canvas.UpdateRootPlacement();
        UILayout::LayoutTree(*canvas.gameObject());
    });
}

void UISystem::OnFrameBegin() {
    Engine* engine = Engine::TryInstance();
    if (!engine) return;
    if (!registeredSource_) {
        if (auto* render = engine->GetSystem<RenderSystem>()) {
            render->AddSource(this);
            registeredSource_ = true;
        }
    }
    ConnectInput();
    LayoutNow();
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

    InputField* focusedBefore = focused_.Get();
    auto process = [&](int id, const EventSystem::PointerFrame& frame) {
        events_.Process(id, frame);
        // A press that did not go to the focused field takes the focus away from it.
        if (frame.present && frame.pressed && frame.dispatch && focused_ && focused_.Get() == focusedBefore) {
            const PointerEventData* d = events_.Pointer(id);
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
    LayoutNow();
    std::vector<DrawCommandData> scratch;
    int overlayOrder = 0;
    for (const CanvasContents& contents : CanvasTraversal::Collect()) {
        const Canvas& canvas = *contents.canvas;
        bool screen = canvas.DrawsInScreenSpace();
        for (const UIElement& e : contents.elements) {
            if (e.group.alpha <= 0.0f) continue;
            UIDrawContext ctx;
            ctx.space = screen ? DrawSpace::Screen : DrawSpace::World;
            ctx.canvas = &canvas;
            ctx.alpha = e.group.alpha;
            // Clip rectangles are screen-space; a world-space canvas is drawn unclipped.
            if (screen && e.clip) ctx.clip = DrawRect{e.clip->x, e.clip->y, e.clip->width, e.clip->height};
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
