/*
 * Builds by hand the small interface tree that the counter and flying-coin tests run against, and
 * hands back plain pointers to its parts. The struct frees nothing, and its pointers last no
 * longer than the objects they point to. Build wires the counter component inside a construction
 * scope, so its references are set by the time it initialises.
 */
#pragma once
// The interface canvas "User-Interface" with the coin counter: a counter
// rectangle carrying CoinCounterVisual, its pivot "Coin-Counter-Pivot", and a
// "FlashOverlay" image with an inactive child image.

#include "engine/core/GameObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/pickups/CoinCounterVisual.hpp"

struct CoinCounterUi {
    engine::Canvas* canvas = nullptr;
    engine::RectTransform* counter = nullptr;
    engine::RectTransform* pivot = nullptr;
    engine::Image* overlay = nullptr;
    engine::Image* overlayChild = nullptr;
    game::CoinCounterVisual* visual = nullptr;

    /// Builds it; `withOverlay` false leaves the flash overlay out.
    static CoinCounterUi Build(bool withOverlay = true) {
        CoinCounterUi ui;
        auto* root = engine::GameObject::Create("User-Interface");
        ui.canvas = root->AddComponent<engine::Canvas>();
        root->AddComponent<engine::RectTransform>();

        auto* counterObject = engine::GameObject::Create("CoinCounter", root);
        ui.counter = counterObject->AddComponent<engine::RectTransform>();
        // Both anchors sit at the top centre, so x is measured from the middle of the canvas. The
        // -700 below equals positionA, so the counter starts in its hidden place.
        ui.counter->SetAnchorMin({0.5f, 1.0f});
        ui.counter->SetAnchorMax({0.5f, 1.0f});
        ui.counter->SetSizeDelta({300, 120});
        ui.counter->SetAnchoredPosition({-700, -100});

        // As a child of the counter the pivot moves along when the counter slides, so a flying
        // coin's target can shift during its flight.
        ui.pivot = engine::GameObject::Create("Coin-Counter-Pivot", counterObject)->AddComponent<engine::RectTransform>();
        ui.pivot->SetSizeDelta({10, 10});
        ui.pivot->SetAnchoredPosition({-100, 0});

        // The scope lasts until Build returns, so flashOverlay, which is set last, is still inside
        // it.
        engine::ConstructionScope scope; // references first, as content sets them
        ui.visual = counterObject->AddComponent<game::CoinCounterVisual>();
        ui.visual->coinCounterTransform = ui.counter;
        ui.visual->positionA = -700.0f;
        ui.visual->positionB = -400.0f;
        if (withOverlay) {
            auto* overlayObject = engine::GameObject::Create("FlashOverlay", counterObject);
            overlayObject->AddComponent<engine::RectTransform>();
            ui.overlay = overlayObject->AddComponent<engine::Image>();
            auto* shine = engine::GameObject::Create("Shine", overlayObject);
            shine->AddComponent<engine::RectTransform>();
            ui.overlayChild = shine->AddComponent<engine::Image>();
            shine->SetActive(false);
            ui.visual->flashOverlay = ui.overlay;
        }
        return ui;
    }

    float counterX() const { return counter->transform().localPosition().x; }
};
