#pragma once
// The menu's wardrobe, beside the profile hub on its object: a window per
// kind (frogs, costumes, trails) with a grid of the owned items, the equipped
// item's icon and the name of the one last tried. A grid button tries its item
// on and makes it the equipped one; closing the wardrobe saves the selection
// (CosmeticsOwnership's ManualSave, bound in the scene). What is owned and
// equipped is CosmeticsOwnership's, the frog's dressing CosmeticsDresser's,
// both on the same object.

#include "engine/content/RegisteredTypeName.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/cosmetics/CosmeticsCatalog.hpp"
#include "game/cosmetics/InventoryItem.hpp"

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CosmeticsOwnership;

/// The wardrobe as shown: open while one of its windows shows; the kind shown
/// ("skins", "costumes" or "trails"), none while closed.
struct WardrobeReportValues {
    bool open = false;
    std::optional<std::string> tab;
};

class WardrobePanel : public engine::Component {
public:
    DAYLILY_REGISTERED_TYPE_NAME

    // ---- Scene references ---------------------------------------------------
    /// Icons of the table items, element n - 1 for item n.
    std::vector<std::shared_ptr<const engine::Sprite>> frogSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> costumeSprites;
    std::vector<std::shared_ptr<const engine::Sprite>> trailSprites;
    engine::Ref<engine::GameObject> frogWindow;
    engine::Ref<engine::GameObject> costumeWindow;
    engine::Ref<engine::GameObject> trailWindow;
    /// A grid button: a button with a child "Icon" that holds an image.
    engine::TemplateRef itemButtonPrefab;
    engine::Ref<engine::GameObject> frogGridParent;
    engine::Ref<engine::GameObject> costumeGridParent;
    engine::Ref<engine::GameObject> trailGridParent;
    engine::Ref<engine::Image> equippedFrogIcon;
    engine::Ref<engine::Image> equippedCostumeIcon;
    engine::Ref<engine::Image> equippedTrailIcon;
    engine::Ref<engine::Text> SelectedFrogNameText;
    engine::Ref<engine::Text> SelectedCostumeNameText;
    engine::Ref<engine::Text> SelectedTrailNameText;

    /// The table row of item `id` of a kind (its name and icon); none outside the table.
    const InventoryItem* Item(CosmeticKind kind, int id) const;

    /// Rebuilds the three grids from the owned lists, then the equipped icons.
    void RefreshGrids();
    /// The equipped icons from the equipped ids.
    void UpdateEquippedIcons();
    /// Show that kind's window, hide the other two, clear its selected name.
    void ToggleFrogWindow();
    void ToggleCostumeWindow();
    void ToggleTrailWindow();
    /// A grid button's click: the frog tries the item on and it becomes the equipped one (not saved).
    void SelectSkin(int id);
    void SelectCostume(int id);
    void SelectTrail(int id);

    /// The scene's wardrobe as the run report shows it; none without one.
    static std::optional<WardrobeReportValues> ReadReportValues();

    /// Builds the item tables from the icons.
    void Awake() override;

private:
    /// What one kind works with, so each step is written once.
    struct Kind {
        std::map<int, InventoryItem>* table;
        engine::Ref<engine::GameObject>* window;
        engine::Ref<engine::GameObject>* grid;
        engine::Ref<engine::Image>* equippedIcon;
        engine::Ref<engine::Text>* selectedName;
    };
    Kind Of(CosmeticKind kind);
    void ToggleWindow(CosmeticKind shown);
    void Select(CosmeticKind kind, int id);
    CosmeticsOwnership* Ownership() const;

    /// The cosmetics tables by item id; icon n is element n - 1 of the kind's sprite array.
    std::map<int, InventoryItem> frogItems_;
    std::map<int, InventoryItem> costumeItems_;
    std::map<int, InventoryItem> trailItems_;
};

} // namespace game
