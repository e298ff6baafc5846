#pragma once
// A UIManager wired to a popup built in code, as the scene lays it out: the
// manager's object "UI" with the hidden panel "UI/Popup", its label
// "UI/Popup/Message" and its close button "UI/Popup/Close". Tests of
// components that report errors through the popup build one of these.

#include "engine/core/GameObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "game/ui/UIManager.hpp"

namespace uitest {

inline game::UIManager* AddUIManagerWithPopup(engine::GameObject* parent = nullptr) {
    engine::GameObject* root = engine::GameObject::Create("UI", parent);
    engine::GameObject* panel = engine::GameObject::Create("Popup", root);
    panel->SetActive(false);
    auto* message = engine::GameObject::Create("Message", panel)->AddComponent<engine::Text>();
    auto* close = engine::GameObject::Create("Close", panel)->AddComponent<engine::Button>();
    auto* ui = root->AddComponent<game::UIManager>();
    ui->popupPanel = panel;
    ui->popupMessage = message;
    ui->popupCloseButton = close;
    return ui;
}

} // namespace uitest
