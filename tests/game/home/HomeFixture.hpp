#pragma once
// A home room on a grid of 1-unit cells from the origin, seen by a home camera
// that shows the whole room; the home page's manager with a frog to hold; and
// decoration templates made in code (footprint, type, id, child variants).

#include "support/EngineFixture.hpp"

#include "engine/core/Template.hpp"
#include "engine/input/InputEvent.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/UISystem.hpp"
#include "engine/util/PlayerPrefs.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/Iteminfo.hpp"
#include "game/home/MetaManager.hpp"
#include "game/player/PlayerMovement.hpp"

#include <memory>
#include <string>

namespace hometest {

inline engine::TemplateRef Item(const std::string& name, int width, int height, game::ItemType type, int id = 1,
                                int children = 0, bool customFlip = false) {
    return std::make_shared<engine::Template>(name, [=](engine::GameObject* parent) {
        // Woken once whole, as a loaded template is.
        engine::GameObject* root = engine::GameObject::Create(name, parent);
        root->SetActive(false);
        root->AddComponent<engine::SpriteRenderer>();
        for (int i = 0; i < children; ++i) engine::GameObject::Create("Variant" + std::to_string(i), root)->SetActive(i == 0);
        auto* info = root->AddComponent<game::Iteminfo>();
        info->width = width;
        info->height = height;
        info->itemType = type;
        info->itemId = id;
        info->item_name = name;
        info->SetCustomFlip = customFlip;
        root->SetActive(true);
        return root;
    });
}

class HomeFixture : public EngineFixture {
protected:
    HomeFixture() {
        engine::PlayerPrefs::DeleteAll();
        input = engine->AddSystem(std::make_unique<engine::InputSystem>());
        engine->AddSystem(std::make_unique<engine::UISystem>());

        camera = engine::GameObject::Create("HomeCamera")->AddComponent<engine::Camera>();
        camera->SetOrthographicSize(10.0f);
        camera->transform().SetPosition({5.0f, 4.5f, -10.0f});

        frog = engine::GameObject::Create("Frog")->AddComponent<game::PlayerMovement>();
        frog->gameObject()->SetActive(false); // a frog to hold, not one that plays

        engine::GameObject* metaObject = engine::GameObject::Create("MetaManager");
        metaObject->SetActive(false);
        meta = metaObject->AddComponent<game::MetaManager>();
        meta->metaCamera = camera;
        meta->playerMovement = frog;
        metaObject->SetActive(true);

        engine::GameObject* gridObject = engine::GameObject::Create("Grid");
        gridObject->SetActive(false);
        grid = gridObject->AddComponent<game::GridManager>();
        grid->metaManager = meta;
        DressGrid(*grid);
        gridObject->SetActive(true);
        meta->grid = grid;
    }
    virtual void DressGrid(game::GridManager&) {}

    /// The page open in its decorate layout, as after the layout button.
    void Decorate() {
        meta->isInMainPageForCustomization = true;
        meta->ChangeMetaLayout(1);
        Frames(1);
    }

    engine::Vec2 ScreenOf(game::GridCell c) const {
        return camera->WorldToScreenPoint({static_cast<float>(c.x) + 0.5f, static_cast<float>(c.y) + 0.5f, 0.0f}).XY();
    }
    void Send(engine::InputEvent::Action action, game::GridCell c) {
        input->Enqueue(engine::InputEvent{0, action, ScreenOf(c), engine::InputEvent::Device::Mouse});
        Frames(1);
    }
    void Press(game::GridCell c) { Send(engine::InputEvent::Action::Press, c); }
    void Release(game::GridCell c) { Send(engine::InputEvent::Action::Release, c); }

    engine::InputSystem* input = nullptr;
    engine::Camera* camera = nullptr;
    game::PlayerMovement* frog = nullptr;
    game::MetaManager* meta = nullptr;
    game::GridManager* grid = nullptr;
};

} // namespace hometest
