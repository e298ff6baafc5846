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

inline std::shared_ptr<const engine::Sprite> Named(std::string name) {
    auto s = std::make_shared<engine::Sprite>();
    s->name = std::move(name);
    return s;
}

class CosmeticsFixture : public profiletest::ProfileFixture {
protected:
    CosmeticsFixture() {
        nlohmann::json doc;
        std::ifstream(std::filesystem::path(DAYLILY_SOURCE_DIR) / "content/backend/economy.json") >> doc;
        for (const char* id : {"SKIN_5", "SKIN_5_X"}) doc["inventoryItems"].push_back({{"id", id}, {"name", id}});
        std::ofstream(economyFile_) << doc.dump();
        settings.economyFile = economyFile_;
        RebuildSuite();
        platform.Install<services::ServiceSuite>(&Suite());
    }

    void DressHub(game::InventoryManager& h) override {
        engine::GameObject* frogObject = engine::GameObject::Create("Frog");
        frogObject->SetActive(false); // a frog to dress, not one that plays
        frog = frogObject->AddComponent<game::PlayerMovement>();
        frog->pSkin = engine::GameObject::Create("Skin", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->pCostume = engine::GameObject::Create("Costume", frogObject)->AddComponent<engine::SpriteRenderer>();
        frog->effectSmoke = engine::GameObject::Create("Smoke", frogObject)->AddComponent<engine::ParticleSystem>();
        h.player = frog;

        for (int i = 1; i <= game::CosmeticsCatalog::SkinCount; ++i) h.frogSprites.push_back(Named("skin_icon_" + std::to_string(i)));
        for (int i = 1; i <= game::CosmeticsCatalog::CostumeCount; ++i)
            h.costumeSprites.push_back(Named("costume_icon_" + std::to_string(i)));
        for (int i = 1; i <= game::CosmeticsCatalog::TrailCount; ++i) h.trailSprites.push_back(Named("trail_icon_" + std::to_string(i)));
        for (int i = 0; i <= game::CosmeticsCatalog::SkinCount; ++i) h.skins.push_back(Look("skin", i));
        for (int i = 0; i <= game::CosmeticsCatalog::CostumeCount; ++i) h.costumes.push_back(Look("costume", i));
        for (int i = 0; i <= game::CosmeticsCatalog::TrailCount; ++i) {
            auto trail = std::make_shared<game::PlayerTrail>();
            trail->Id = i;
            h.trails.push_back(trail);
        }

        h.itemButtonPrefab = std::make_shared<engine::Template>("ItemButton", [](engine::GameObject* parent) {
            auto* root = engine::GameObject::Create("ItemButton", parent);
            root->AddComponent<engine::Button>();
            engine::GameObject::Create("Icon", root)->AddComponent<engine::Image>();
            return root;
        });
        h.frogWindow = engine::GameObject::Create("FrogWindow");
        h.costumeWindow = engine::GameObject::Create("CostumeWindow");
        h.trailWindow = engine::GameObject::Create("TrailWindow");
        h.frogGridParent = engine::GameObject::Create("FrogGrid", h.frogWindow.Get());
        h.costumeGridParent = engine::GameObject::Create("CostumeGrid", h.costumeWindow.Get());
        h.trailGridParent = engine::GameObject::Create("TrailGrid", h.trailWindow.Get());
        h.equippedFrogIcon = engine::GameObject::Create("EquippedFrog")->AddComponent<engine::Image>();
        h.equippedCostumeIcon = engine::GameObject::Create("EquippedCostume")->AddComponent<engine::Image>();
        h.equippedTrailIcon = engine::GameObject::Create("EquippedTrail")->AddComponent<engine::Image>();
        h.SelectedFrogNameText = Label("SelectedFrog");
        h.SelectedCostumeNameText = Label("SelectedCostume");
        h.SelectedTrailNameText = Label("SelectedTrail");
        Panel("Skin", h.Skin_ItemNameAndEquipButtonHolder, h.Skin_UnlockOrEquipButton, h.Skin_UnlockOrEquipButtonText);
        Panel("Costume", h.Costume_ItemNameAndEquipButtonHolder, h.Costume_UnlockOrEquipButton,
              h.Costume_UnlockOrEquipButtonText);
        Panel("Trail", h.Trail_ItemNameAndEquipButtonHolder, h.Trail_UnlockOrEquipButton, h.Trail_UnlockOrEquipButtonText);

        engine::GameObject* bar = engine::GameObject::Create("DecorationBar");
        for (int i = 1; i <= game::CosmeticsCatalog::Count(game::CosmeticKind::Decoration); ++i) {
            engine::GameObject* button = engine::GameObject::Create("Decoration" + std::to_string(i), bar);
            engine::GameObject* amount = engine::GameObject::Create("Image_Amount", button);
            engine::GameObject::Create("Text_Amount", amount)->AddComponent<engine::Text>()->text = "-";
            h.GetDecorationStock().DecorationsButtons.push_back(button);
        }
        h.GetDecorationStock().pottedPlantPopup = engine::GameObject::Create("PottedPlantPopup");
        h.GetDecorationStock().pottedPlantPopup->SetActive(false);
    }

    static std::shared_ptr<const game::PlayerSprite> Look(const std::string& kind, int id) {
        auto look = std::make_shared<game::PlayerSprite>();
        look->Id = id;
        look->idle = Named(kind + "_" + std::to_string(id) + "_idle");
        return look;
    }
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
    /// How many instances of `itemId` the backend holds for the signed-in player.
    int HeldInstances(const std::string& itemId) {
        int n = 0;
        services::InventoryQuery query;
        query.ItemsPerFetch = 100;
        for (;;) {
            services::InventoryPage page = Await(Suite().Economy().GetInventory(query));
            for (const auto& item : page.Items) n += item.InventoryItemId == itemId;
            if (!page.Next) return n;
            query.After = page.Next;
        }
    }

    game::PlayerMovement* frog = nullptr;

private:
    const TempFolder economyFolder_{"cosmetics-economy"};
    const std::filesystem::path economyFile_ = economyFolder_ / "economy.json";
};

} // namespace cosmeticstest
