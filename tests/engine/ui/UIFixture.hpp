#pragma once
// An engine with input and UI systems, and helpers to build canvases and to
// press, move and release finger 0 or the mouse frame by frame.

#include "support/EngineFixture.hpp"

#include "engine/input/InputSystem.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UISystem.hpp"

#include <string>

class UIFixture : public EngineFixture {
protected:
    UIFixture() {
        input = engine->AddSystem(std::make_unique<engine::InputSystem>());
        ui = engine->AddSystem(std::make_unique<engine::UISystem>());
    }

    engine::Canvas* NewCanvas(const std::string& name = "Canvas", int sortingOrder = 0) {
        auto* go = engine::GameObject::Create(name);
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->sortingOrder = sortingOrder;
        return canvas;
    }

    /// An element pinned to its parent's bottom-left corner by its own bottom-left corner:
    /// with a full-screen parent, `position` is the element's screen corner.
    engine::RectTransform* NewElement(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                                      engine::Vec2 size) {
        auto* go = engine::GameObject::Create(name, parent);
        auto* rt = go->AddComponent<engine::RectTransform>();
        rt->SetAnchorMin({0.0f, 0.0f});
        rt->SetAnchorMax({0.0f, 0.0f});
        rt->SetPivot({0.0f, 0.0f});
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt;
    }

    engine::Image* NewImage(const std::string& name, engine::GameObject* parent, engine::Vec2 position,
                            engine::Vec2 size) {
        return NewElement(name, parent, position, size)->gameObject()->AddComponent<engine::Image>();
    }

    // One pointer event, then one frame in which it applies.
    void Pointer(engine::InputEvent::Action action, engine::Vec2 p, bool mouse = false) {
        input->Enqueue(engine::InputEvent{0, action, p,
                                          mouse ? engine::InputEvent::Device::Mouse : engine::InputEvent::Device::Touch});
        Frames(1);
    }
    void Press(engine::Vec2 p, bool mouse = false) { Pointer(engine::InputEvent::Action::Press, p, mouse); }
    void Move(engine::Vec2 p, bool mouse = false) { Pointer(engine::InputEvent::Action::Move, p, mouse); }
    void Release(engine::Vec2 p, bool mouse = false) { Pointer(engine::InputEvent::Action::Release, p, mouse); }
    void Tap(engine::Vec2 p, bool mouse = false) {
        Press(p, mouse);
        Release(p, mouse);
    }

    engine::InputSystem* input = nullptr;
    engine::UISystem* ui = nullptr;
};
