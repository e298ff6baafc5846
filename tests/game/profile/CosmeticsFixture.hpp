/*
 * Builds a profile scene in which cosmetics can be owned, worn and unlocked without real art. The
 * constructor writes an economy file of its own and rebuilds the service suite on it, so this
 * happens before a test starts a profile. DressHub then fills the hub's dresser, wardrobe, item
 * panel and decoration stock with named sprites and bare objects, and the helpers read those names
 * back to tell what is shown. The lists follow two numberings: icons and bar buttons begin with id
 * 1 at index 0, while skins, costumes and trails begin with id 0, so there the index is the id.
 * The accessors go through the hub and need a started profile.
 */
#pragma once
// The profile scene with the cosmetics and decoration screens: a frog to
// dress, the three grids with their item-button template, the windows, the
// equipped icons and the equip or unlock panels, the decoration bar and the
// gift's popup. The economy is the game's catalogue plus two items outside
// the id scheme's tables ("SKIN_5", "SKIN_5_X").

#include "ProfileFixture.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "game/player/PlayerMovement.hpp"
#include "support/TempFolder.hpp"

#include <nlohmann/json.hpp>

#include <fstream>

namespace cosmeticstest {

// The name is all that is set, which is enough for tests that tell sprites apart by it.
inline std::shared_ptr<const engine::Sprite> Named(std::string name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    return s;
}

class CosmeticsFixture : public profiletest::ProfileFixture {
protected:
    // The order matters: the file is complete before the settings name it, the suite is rebuilt
    // from those settings, and only then is it installed, so the platform gets the new suite and
    // not the one it replaced. Both file streams are temporaries that close at the end of their
    // statement.
    CosmeticsFixture() {
        nlohmann::json doc;
        std::ifstream(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/economy.json") >> doc;
        // The two ids differ only in what follows the number, nothing or an underscore and more,
        // so a test can check which form is taken for a skin.
        for (const char* id : {"SKIN_5", "SKIN_5_X"}) doc["inventoryItems"].push_back({{"id", id}, {"name", id}});
        std::ofstream(economyFile_) << doc.dump();
        settings.economyFile = economyFile_;
        RebuildSuite();
        platform.Install<services::ServiceSuite>(&Suite());
    }

    // Wires the scene by hand, so a part the cosmetics code needs has to be created here. Child
    // names count as much as the fields, since GridIcons and Bar find their objects by name.
    void DressHub(game::InventoryManager& h) override {
        engine::GameObject* frogObject = engine::GameObject::Create("Frog");
        frogObject->SetActive(false); // a frog to dress, not one that plays
        frog = frogObject->AddComponent<game::PlayerMovement>();
        frog->pSkin = engine::GameObject::Create("Skin", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->pCostume = engine::GameObject::Create("Costume", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->effectSmoke = engine::GameObject::Create("Smoke", frogObject)->AddComponent<engine::ParticleSystem>();
        game::CosmeticsDresser& dresser = h.GetCosmeticsDresser();
        game::WardrobePanel& wardrobe = h.GetWardrobePanel();
        game::UnlockOrEquipPanel& panel = h.GetUnlockOrEquipPanel();
        dresser.player = frog;

        // Icons exist from id 1 on, so the icon of id n is at index n - 1: "skin_icon_3" is at
        // index 2.
        for (int i = 1; i <= game::CosmeticsCatalog::SkinCount; ++i) wardrobe.frogSprites.push_back(Named("skin_icon_" + std::to_string(i)));
        for (int i = 1; i <= game::CosmeticsCatalog::CostumeCount; ++i)
            wardrobe.costumeSprites.push_back(Named("costume_icon_" + std::to_string(i)));
        for (int i = 1; i <= game::CosmeticsCatalog::TrailCount; ++i) wardrobe.trailSprites.push_back(Named("trail_icon_" + std::to_string(i)));
        // These lists have one entry more than the icons. Index 0 is the look of a frog with
        // nothing equipped, and skins[3] is the look of skin 3.
        for (int i = 0; i <= game::CosmeticsCatalog::SkinCount; ++i) dresser.skins.push_back(Look("skin", i));
        for (int i = 0; i <= game::CosmeticsCatalog::CostumeCount; ++i) dresser.costumes.push_back(Look("costume", i));
        for (int i = 0; i <= game::CosmeticsCatalog::TrailCount; ++i) {
            // A trail gets only its id and no name, so tests compare the pointer with the entry in
            // the dresser's list.
            auto trail = std::make_shared<game::PlayerTrail>();
            trail->Id = i;
            dresser.trails.push_back(trail);
        }

        // A function in place of a prefab: each call makes a fresh button under the given parent.
        // The child must be called "Icon", because GridIcons looks it up by that name.
        wardrobe.itemButtonPrefab = std::make_shared<engine::Template>("ItemButton", [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("ItemButton", parent);
            root->AddComponent<engine::Button>();
            engine::GameObject::Create("Icon", root)->AddComponent<engine::Image>();
            return root;
        });
        wardrobe.frogWindow = engine::GameObject::Create("FrogWindow");
        wardrobe.costumeWindow = engine::GameObject::Create("CostumeWindow");
        wardrobe.trailWindow = engine::GameObject::Create("TrailWindow");
        // Each grid hangs under its window, so hiding the window hides its buttons with it.
        wardrobe.frogGridParent = engine::GameObject::Create("FrogGrid", wardrobe.frogWindow.Get());
        wardrobe.costumeGridParent = engine::GameObject::Create("CostumeGrid", wardrobe.costumeWindow.Get());
        wardrobe.trailGridParent = engine::GameObject::Create("TrailGrid", wardrobe.trailWindow.Get());
        wardrobe.equippedFrogIcon = engine::GameObject::Create("EquippedFrog")->AddComponent<engine::Image>();
        wardrobe.equippedCostumeIcon = engine::GameObject::Create("EquippedCostume")->AddComponent<engine::Image>();
        wardrobe.equippedTrailIcon = engine::GameObject::Create("EquippedTrail")->AddComponent<engine::Image>();
        wardrobe.SelectedFrogNameText = Label("SelectedFrog");
        wardrobe.SelectedCostumeNameText = Label("SelectedCostume");
        wardrobe.SelectedTrailNameText = Label("SelectedTrail");
        // Panel sets the three references it is handed, so the skin, costume and trail parts of
        // the item panel get the same layout under their own names.
        Panel("Skin", panel.Skin_ItemNameAndEquipButtonHolder, panel.Skin_UnlockOrEquipButton, panel.Skin_UnlockOrEquipButtonText);
        Panel("Costume", panel.Costume_ItemNameAndEquipButtonHolder, panel.Costume_UnlockOrEquipButton,
              panel.Costume_UnlockOrEquipButtonText);
        Panel("Trail", panel.Trail_ItemNameAndEquipButtonHolder, panel.Trail_UnlockOrEquipButton, panel.Trail_UnlockOrEquipButtonText);

        engine::GameObject* bar = engine::GameObject::Create("DecorationBar");
        for (int i = 1; i <= game::CosmeticsCatalog::Count(game::CosmeticKind::Decoration); ++i) {
            engine::GameObject* button = engine::GameObject::Create("Decoration" + std::to_string(i), bar);
            engine::GameObject* amount = engine::GameObject::Create("Image_Amount", button);
            // The dash is no count, so a test can tell a text that was never written from one that
            // shows 0.
            engine::GameObject::Create("Text_Amount", amount)->AddComponent<engine::Text>()->text = "-";
            h.GetDecorationStock().DecorationsButtons.push_back(button);
        }
        h.GetDecorationStock().pottedPlantPopup = engine::GameObject::Create("PottedPlantPopup");
        // Hidden at the start, so a test that finds it active knows that the game opened it.
        h.GetDecorationStock().pottedPlantPopup->SetActive(false);
    }

    // The hub is asked on each call and nothing is kept, so after another start of the profile
    // these give the parts of the hub in use now.
    game::WardrobePanel& Wardrobe() const { return hub->GetWardrobePanel(); }
    game::CosmeticsDresser& Dresser() const { return hub->GetCosmeticsDresser(); }
    game::UnlockOrEquipPanel& ItemPanel() const { return hub->GetUnlockOrEquipPanel(); }

    // Only the idle pose is set. Look("skin", 3) gives id 3 and an idle sprite called
    // "skin_3_idle", which tests find again on the frog once it is dressed.
    static std::shared_ptr<const game::PlayerSprite> Look(const std::string& kind, int id) {
        auto look = std::make_shared<game::PlayerSprite>();
        look->Id = id;
        look->idle = Named(kind + "_" + std::to_string(id) + "_idle");
        return look;
    }
    // The references are results and not inputs: what they held before is replaced. The holder
    // starts hidden, so a test can see a press open it, and the button sits inside it and the text
    // inside the button.
    static void Panel(const std::string& kind, engine::Ref<engine::GameObject>& holder, engine::Ref<engine::Button>& button,
                      engine::Ref<engine::Text>& text) {
        holder = engine::GameObject::Create(kind + "_ItemNameAndEquipButtonHolder");
        holder->SetActive(false);
        button = engine::GameObject::Create(kind + "_UnlockOrEquipButton", holder.Get())->AddComponent<engine::Button>();
        text = engine::GameObject::Create(kind + "_UnlockOrEquipButtonText", button->gameObject())->AddComponent<engine::Text>();
    }

    /// The item ids the grid's buttons show, in order, read from their icons.
    static std::vector<std::string> GridIcons(const engine::Ref<engine::GameObject>& grid) {
        std::vector<std::string> icons;
        for (const auto& child : grid->children()) {
            const engine::Image* image = child->FindChild("Icon")->GetComponent<engine::Image>();
            icons.push_back(image->sprite ? image->sprite->name : "<none>");
        }
        return icons;
    }
    /// The bar button of decoration `id`: shown, and its count text.
    std::pair<bool, std::string> Bar(int id) const {
        engine::GameObject* button = hub->GetDecorationStock().DecorationsButtons[static_cast<size_t>(id - 1)].Get();
        return {button->activeSelf(), button->FindChild("Image_Amount/Text_Amount")->GetComponent<engine::Text>()->text};
    }

    // Null until DressHub has run, and set anew each time it runs.
    game::PlayerMovement* frog = nullptr;

private:
    // Declared before the path because members are initialised in this order and the path is built
    // from the folder. Both are ready before the constructor's body writes the file.
    const TempFolder economyFolder_{"cosmetics-economy"};
    const std::filesystem::path economyFile_ = economyFolder_ / "economy.json";
};

} // namespace cosmeticstest
