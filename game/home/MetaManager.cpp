/*
 * Drives the home page from two values, whether it is open and which layout is chosen. SetPageOpen
 * and ChangeMetaLayout mostly record those values, and Update applies them every frame to the
 * interface objects, the door, the camera and the frog. Decorate mode therefore follows on the
 * next Update after a change, and so does the clean-up after closing. ReadReportValues stands
 * apart and gathers the state of the page, the grid and the stock for the run report.
 */
#include "game/home/MetaManager.hpp"

#include "engine/content/ComponentRegistry.hpp"
#include "engine/core/Find.hpp"
#include "game/profile/DecorationStock.hpp"
#include "game/home/GridManager.hpp"
#include "game/home/GridSaveLoadManager.hpp"
#include "game/home/Iteminfo.hpp"
#include "game/player/PlayerMovement.hpp"
#include "game/store/StoreManager.hpp"

namespace game {

namespace {

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.Get()) o->SetActive(active);
}

} // namespace

void MetaManager::Awake() {
    // The two places of the home camera are the component's own, whatever the scene says.
    position_for_camera_default = -1.514002f;
    position_for_camera_in_store = -0.044f;
}

void MetaManager::Update() {
    PlayerMovement* frog = playerMovement.Get();
    if (isInMainPageForCustomization) {
        wasOpen_ = true;
        ShutTheDoor();
        SetActive(colliderToPreventAccidentalPlayerEscape, true);
        SetActive(metaInterface, true);
        // Counts frames, not seconds. After a reset to 0 the tenth frame reaches 10, which is not
        // above the limit, so the buttons unlock on the eleventh.
        buffertimer += 1.0f;
        if (buffertimer > 10.0f) {
            for (const auto& button : delayButtonInteraction)
                if (engine::Button* b = button.Get()) b->interactable = true;
        }
        // Any layout other than 0 or 1 shows neither interface.
        SetActive(metaMainInterface, metaInterfaceLayout == 0);
        if (metaInterfaceLayout == 1) {
            SetActive(metaDecorateInterface, true);
            isDecorativeModeOn = true;
        } else {
            SetActive(metaDecorateInterface, false);
            isDecorativeModeOn = false;
        }
    } else {
        SetActive(metaInterface, false);
        SetActive(colliderToPreventAccidentalPlayerEscape, false);
        // Closed in the decorate layout: back to the main layout, and the frog
        // that decorate mode held is let go.
        if (wasOpen_ && (isDecorativeModeOn || metaInterfaceLayout != 0)) {
            // Copied before the flag is cleared. If the page closes after ChangeMetaLayout(1) but
            // before an Update applied it, the layout is reset but the frog is left alone, as it
            // was never held.
            const bool held = isDecorativeModeOn;
            metaInterfaceLayout = 0;
            isDecorativeModeOn = false;
            SetActive(metaDecorateInterface, false);
            if (held && frog) frog->isPlayerDead = false;
        }
        wasOpen_ = false;
    }

    if (const StoreManager* store = storeManager.Get()) {
        if (engine::Camera* camera = metaCamera.Get()) {
            const engine::GameObject* highlight = store->header_highlght.Get();
            // The camera takes its store place only while the store's header highlight is visible;
            // a missing highlight gives the default place.
            const float x = highlight && highlight->activeInHierarchy() ? position_for_camera_in_store
                                                                         : position_for_camera_default;
            camera->transform().SetPosition({x, 0.14f, 0.0f});
        }
    }

    // The hold is renewed every frame. The return matters: the line after this block would release
    // the frog again at once, since isPlayerInStore has just been set.
    if (isDecorativeModeOn) {
        if (frog) {
            frog->isPlayerInStore = true;
            frog->isPlayerDead = true;
        }
        return;
    }
    if (frog && frog->isPlayerInStore) frog->isPlayerDead = false;
}

// The lock and the counter reset belong together, as Update unlocks the buttons once the count
// passes its limit. The count only advances while the page is open, so buttons locked on a closed
// page stay locked until it has been open long enough.
void MetaManager::ChangeMetaLayout(int i) {
    for (const auto& button : delayButtonInteraction)
        if (engine::Button* b = button.Get()) b->interactable = false;
    buffertimer = 0.0f;
    metaInterfaceLayout = i;
}

void MetaManager::ChangeItemDescription(const Iteminfo& item) {
    if (engine::Text* text = decorationItemInfo.Get()) text->text = item.item_name + "\n" + item.item_description;
}

// Closing only hides things and drops the flag; the next Update leaves the decorate layout and
// lets the frog go.
void MetaManager::SetPageOpen(bool open) {
    if (engine::Camera* camera = metaCamera.Get()) camera->gameObject()->SetActive(open);
    SetActive(metaInterface, open);
    isInMainPageForCustomization = open;
}

// Update calls this on every frame the page is open, so a door opened meanwhile is shut again on
// the next one.
void MetaManager::ShutTheDoor() {
    if (engine::SpriteRenderer* door = player_home_door.Get()) door->SetSprite(closed_door);
}

void MetaManager::OpenTheDoor() {
    if (engine::SpriteRenderer* door = player_home_door.Get()) door->SetSprite(open_door);
}

std::optional<HomeReportValues> MetaManager::ReadReportValues() {
    const MetaManager* meta = engine::FindObjectOfType<MetaManager>(true);
    if (!meta) return std::nullopt;
    HomeReportValues values;
    values.open = meta->isInMainPageForCustomization;
    values.layout = meta->metaInterfaceLayout;
    values.decorate = meta->isDecorativeModeOn;
    const GridManager* grid = meta->grid.Get();
    // The grid and the stock are searched for in the scene when the direct references are not set.
    if (!grid) grid = engine::FindObjectOfType<GridManager>(true);
    if (grid) {
        // Uses the same description as the save, so the report shows the room as it would be
        // stored.
        for (const DecorationData& d : GridSaveLoadManager::Describe(*grid).decorations)
            values.placed.push_back({d.prefabName, d.gridX, d.gridY, d.flipX, d.activeChildIndex});
    }
    const DecorationStock* decorations = grid ? grid->decorationStock.Get() : nullptr;
    if (!decorations) decorations = engine::FindObjectOfType<DecorationStock>(true);
    if (decorations) {
        std::map<int, int> available;
        // Goes through what is owned, so a decoration with no free copy left is still listed.
        for (const auto& [id, owned] : decorations->Owned()) available[id] = decorations->AvailableDecorations(id);
        values.available = std::move(available);
    }
    return values;
}

} // namespace game

// The two camera places are not registered, in keeping with Awake setting them itself.
DAYLILY_COMPONENT(game::MetaManager) {
    using M = game::MetaManager;
    d.Field("metaInterfaceLayout", &M::metaInterfaceLayout);
    d.Field("metaInterface", &M::metaInterface);
    d.Field("metaMainInterface", &M::metaMainInterface);
    d.Field("metaDecorateInterface", &M::metaDecorateInterface);
    d.Field("delayButtonInteraction", &M::delayButtonInteraction);
    d.Field("metaCamera", &M::metaCamera);
    d.Field("storeManager", &M::storeManager);
    d.Field("playerMovement", &M::playerMovement);
    d.Field("grid", &M::grid);
    d.Field("colliderToPreventAccidentalPlayerEscape", &M::colliderToPreventAccidentalPlayerEscape);
    d.Field("decorationItemInfo", &M::decorationItemInfo);
    d.Field("player_home_door", &M::player_home_door);
    d.Field("open_door", &M::open_door);
    d.Field("closed_door", &M::closed_door);
    d.Action("ShutTheDoor", &M::ShutTheDoor);
    d.Action("OpenTheDoor", &M::OpenTheDoor);
    d.Action("ChangeMetaLayout", &M::ChangeMetaLayout);
}
